#pragma once

#include "board/BasicEntity.h"
#include "board/BoardData.h"
#include "board/BoardInvariants.h"
#include "board/BoardScene.h"
#include "board/EntityManager.h"
#include "board/ParentEntity.h"
#include "board/TableHost.h"
#include "data/DataManager.h"
#include "platform/HeadlessRunner.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"

#include "FakeTableHost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Item IDs of the board fixture tables (tests/fixtures/board).
inline constexpr int kHuman = 10101;
inline constexpr int kChild = 10100;
inline constexpr int kA = 100;
inline constexpr int kB = 200;
inline constexpr int kX = 300;
inline constexpr int kTool = 400;
inline constexpr int kHerb = 500;
inline constexpr int kFood = 600;
inline constexpr int kField = 700;
inline constexpr int kMine = 800;
inline constexpr int kArray = 900;
inline constexpr int kProductAB = 901;
inline constexpr int kProductXX = 902;
inline constexpr int kInstant = 903;
inline constexpr int kPill = 904;
inline constexpr int kAsh = 905;
inline constexpr int kStele = 906;
inline constexpr int kOre = 907;

/// The frames of one step of a craft timer (0.1 s).
inline constexpr int kFramesPerTick = 6;

/// A table on the board fixture tables, with a fresh run and a settings store of its own; the scene
/// that holds the table and its controller is built by the fixture that derives from this one, which
/// then calls StartRun.
class BoardFixture : public ::testing::Test {
protected:
    BoardFixture() : store(std::make_unique<engine::SettingsStore>(_storeFile.Path())) {}

    /// Loads the fixture tables into the scene just built and starts a fresh run.
    void StartRun() {
        _objectsWithoutCards = runner.GetScene().ObjectCount();
        const auto loaded = Data().LoadTables(engine::FileResources(XIANXIA_TEST_FIXTURES "/board"));
        EXPECT_TRUE(loaded.Ok()) << loaded.Error().Message();
        Data().settings = store.get();
        Data().StartNewRun();
        engine::SharedRandom().Seed(7);
    }

    /// The controller of the table, which makes the cards.
    virtual TableHost& Host() = 0;
    EntityManager& Entities() { return *EntityManager::Instance(); }

    /// A card made as the game makes one, at the place the game finds for it near `at`.
    BasicEntity& New(int itemId, engine::Vec2 at = {0, 0}) {
        return Host().InitItem(Data().D_itemList[itemId], engine::Vec3(at), false, nullptr, nullptr);
    }
    /// A card made and laid exactly at `at`, as the test sets out its table (on other cards, under the HUD).
    BasicEntity& Make(int itemId, engine::Vec2 at = {0, 0}) {
        BasicEntity& card = New(itemId, at);
        card.gameObject().SetPosition(engine::Vec3(at));
        return card;
    }

    /// Cards stacked top first, built the way a player drops them one under another.
    ParentEntity& Stack(const std::vector<int>& itemIds, engine::Vec2 at = {0, 0}) {
        BasicEntity& top = Make(itemIds.front(), at);
        // A self-producing top card is a stack already; the others join it as they would a stack.
        ParentEntity* stack = top.ParentEntityInfo();
        for (std::size_t i = 1; i < itemIds.size(); ++i) {
            BasicEntity& card = Make(itemIds[i], {at.x + 5, at.y});
            // A self-producing card is a stack of its own from the start, so it joins as a stack does.
            ParentEntity* own = card.ParentEntityInfo();
            if (stack == nullptr) {
                stack =
                    own ? &Entities().BasicUnderParent(top, *own) : &Entities().SetOneBasicEntityToParent(top, card);
            } else if (own) {
                Entities().ItemsParentMerge(*stack, *own);
            } else {
                Entities().ParentUnderBasic(*stack, card);
            }
        }
        return *stack;
    }

    /// The table and the saved run agree; run after every operation.
    void ExpectConsistent() {
        const std::vector<std::string> problems = CheckBoardInvariants();
        std::string all;
        for (const auto& problem : problems) {
            all += "\n  " + problem;
        }
        EXPECT_TRUE(problems.empty()) << "board and saved run disagree:" << all;
    }

    void Frames(int count) {
        runner.Frames(count);
        ExpectConsistent();
    }

    std::vector<int> Ids(const ParentEntity& stack) const { return stack.GetItems(); }

    int CountOnTable(int itemId) {
        return static_cast<int>(std::count_if(Entities().GoodIcons.begin(), Entities().GoodIcons.end(),
                                              [itemId](const auto& card) { return card && card->ItemId() == itemId; }));
    }

    BasicEntity* FindCard(int itemId) {
        for (const auto& card : Entities().GoodIcons) {
            if (card && card->ItemId() == itemId) {
                return card.Get();
            }
        }
        return nullptr;
    }

    /// How many scene objects the table has with no card on it.
    std::size_t ObjectsWithoutCards() const { return _objectsWithoutCards; }

    /// The save groups as Item IDs, in saved order.
    std::vector<std::vector<int>> SavedGroups() const {
        std::vector<std::vector<int>> groups;
        for (const auto& group : UserData().basicEntityInfos) {
            std::vector<int> ids;
            for (const auto& record : *group) {
                ids.push_back(record->ID);
            }
            groups.push_back(ids);
        }
        return groups;
    }

private:
    /// This test's store file in the temporary folder; it goes, with the files SQLite keeps beside it,
    /// only after the store has closed.
    class ScratchStore {
    public:
        ScratchStore() {
            // A parameterised test's name holds "/", which the file's name must not.
            std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::ranges::replace(test, '/', '_');
            _file = std::filesystem::temp_directory_path() /
                    ("xianxia-board-" + std::to_string(::getpid()) + "-" + test + ".db");
            Remove();
        }
        ~ScratchStore() { Remove(); }
        const std::filesystem::path& Path() const { return _file; }

    private:
        void Remove() const {
            for (const char* beside : {"", "-wal", "-shm", ".lock"}) {
                std::error_code ignored;
                std::filesystem::remove(_file.string() + beside, ignored);
            }
        }
        std::filesystem::path _file;
    };
    ScratchStore _storeFile;

protected:
    // The store outlives the scene, whose managers may still hold it while they end.
    std::unique_ptr<engine::SettingsStore> store;
    engine::HeadlessRunner runner;

private:
    std::size_t _objectsWithoutCards = 0;
};

/// The board alone: its managers and a stand-in for the table's controller.
class BoardTest : public BoardFixture {
protected:
    BoardTest() {
        engine::Scene& scene = runner.GetScene();
        const BoardManagers managers = BuildBoardManagers(scene);
        engine::GameObject& table = scene.CreateObject("GameContent");
        FakeTableHost& host = scene.CreateObject("TableHost").AddComponent<FakeTableHost>();
        host.table = table;
        managers.entities->SetHost(host);
        _host = host;
        SetUpCollisionLayers(scene.GetPhysics());
        StartRun();
    }

    FakeTableHost& Controll() { return *_host; }
    TableHost& Host() override { return *_host; }

private:
    engine::Ref<FakeTableHost> _host;
};
