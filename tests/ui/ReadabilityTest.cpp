// Every text of the views reads on a phone: at least 12 dp, and whole in its box with the game's
// longest texts.

#include "HudFixture.h"

#include "board/BoardData.h"
#include "board/CardTemplate.h"
#include "data/DataManager.h"
#include "flow/ScreenFit.h"
#include "flow/shop/GameGoodIcon.h"
#include "platform/Resources.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/LineBreaker.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScreenScaler.h"
#include "platform/widgets/UiLayout.h"
#include "platform/widgets/Utf8.h"
#include "ui/CardInfoView.h"
#include "ui/UiWidgets.h"
#include "ui/book/PeifangView.h"
#include "ui/start/AgreementView.h"

namespace {

// The game's font sets lines 1.448 em apart; a CJK character is 1 em wide and high, others about half as wide.
constexpr float kLineSkip = 1.448f;

float TextHeight(const std::string& text, const engine::Label& label, float width) {
    const float size = label.fontSize;
    const auto lines = engine::BreakLines(engine::DecodeUtf8(text), label.wrap ? width : 0, [size](char32_t code) {
        return engine::IsCjk(code) || code > 0x2000 ? size : 0.55f * size;
    });
    return size * (kLineSkip * label.lineSpacing * static_cast<float>(lines.size() - 1) + 1);
}

float TextWidth(const std::string& text, const engine::Label& label) {
    float widest = 0;
    for (const auto& line : engine::BreakLines(engine::DecodeUtf8(text), 0, [&](char32_t code) {
             return engine::IsCjk(code) || code > 0x2000 ? label.fontSize : 0.55f * label.fontSize;
         })) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

/// The label's box in canvas pixels, as its layout gives it (a label stretched over its parent: the parent's).
engine::Vec2 BoxOf(const engine::Label& label) {
    const engine::GameObject* object = &label.gameObject();
    engine::Vec2 size = object->GetComponent<engine::RectTransform>()->layout.sizeDelta;
    return size.x > 0 ? size : object->Parent()->GetComponent<engine::RectTransform>()->layout.sizeDelta;
}

class ReadabilityTest : public HudTest {
protected:
    ReadabilityTest() {
        const auto loaded = Data().LoadTables(engine::FileResources(XIANXIA_CONTENT_DIR));
        EXPECT_TRUE(loaded.Ok()) << loaded.Error().Message();
    }

    void ExpectFits(const engine::Label& label, const std::string& text, engine::Vec2 box) {
        const float height = TextHeight(text, label, box.x);
        EXPECT_LE(height, box.y + 0.5f) << label.gameObject().name << ": " << text;
        if (!label.wrap) {
            EXPECT_LE(TextWidth(text, label), box.x + 0.5f) << label.gameObject().name << ": " << text;
        }
    }
};

TEST_F(ReadabilityTest, EveryTextOfTheViewsIsAtLeastTwelveDp) {
    runner.GetScene().ForEachObject([](engine::GameObject& object) {
        const auto* label = object.GetComponent<engine::Label>();
        if (label == nullptr) {
            return;
        }
        float scale = 1;
        for (const engine::GameObject* o = &object; o != nullptr; o = o->Parent()) {
            if (const auto* canvas = o->GetComponent<engine::Canvas>();
                canvas != nullptr && canvas->space == engine::CanvasSpace::World) {
                return; // a card's face, sized for the table's zoom
            }
            scale *= o->GetLocalScale().y;
        }
        // A caption of no text (an icon button) does not count.
        if (!label->text.empty() || object.name != "Caption") {
            EXPECT_GE(label->fontSize * scale, ui::kMinFontSize) << object.name;
        }
    });
}

// The table's texts (a card's face, its craft bar, the sell zone) are sized in table units; the home view
// of every window shape shows them at least 12 dp high.
TEST_F(ReadabilityTest, EveryTextOnTheTableIsAtLeastTwelveDpAtTheHomeViewOfEveryWindowShape) {
    engine::Scene& scene = runner.GetScene();
    scene.Instantiate(MakeCardPrefab(), nullptr);
    // The height of each text on the table in table units.
    std::vector<std::pair<std::string, float>> heights;
    scene.ForEachObject([&](engine::GameObject& object) {
        const auto* label = object.GetComponent<engine::Label>();
        float scale = 1;
        for (const engine::GameObject* o = &object; label != nullptr && o != nullptr; o = o->Parent()) {
            if (const auto* canvas = o->GetComponent<engine::Canvas>(); canvas != nullptr) {
                if (canvas->space == engine::CanvasSpace::World) {
                    heights.emplace_back(object.name, label->fontSize * scale / canvas->pixelsPerUnit);
                }
                break;
            }
            scale *= o->GetLocalScale().y;
        }
    });
    ASSERT_GE(heights.size(), 6U) << "the card's title, numbers, uses and craft bar and the sell zone's caption";
    for (const engine::Vec2 window :
         {engine::Vec2{1920, 1080}, {2400, 1080}, {1440, 1080}, {1200, 1200}, {1080, 1920}, {1080, 2400}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        engine::Camera camera;
        camera.SetScreenSize(engine::LogicalScreenSize(window));
        const float pixelsPerUnit = ScreenFit::HomeView(camera).PixelsPerUnit();
        for (const auto& [name, height] : heights) {
            EXPECT_GE(height * pixelsPerUnit, ui::kMinFontSize - 1e-3f) << name;
        }
    }
}

// The recipe book and the agreements are laid out again for a window stood upright, not shrunk: their
// text is drawn at least 12 dp high and every panel lies whole on the screen, whichever way it stands.
TEST_F(ReadabilityTest, TheBookAndTheAgreementsKeepTheirTextAtTwelveDpAndStayWholeOnEveryWindowShape) {
    engine::Scene& scene = runner.GetScene();
    const std::vector<engine::GameObject*> roots{&views.peifangView->gameObject(), &views.yonghuView->gameObject(),
                                                 &views.yinsiView->gameObject()};
    // Turned one way and the other, so that each layout is made again from the other.
    for (const engine::Vec2 window : {engine::Vec2{1920, 1080}, {1080, 1920}, {2400, 1080}, {1080, 2400}}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        const engine::Vec2 screen = engine::LogicalScreenSize(window);
        scene.GetCamera().SetScreenSize(screen);
        Hud().ShowPeifangView();
        views.yonghuView->Show();
        views.yinsiView->Show();
        Frames(2);
        for (engine::GameObject* root : roots) {
            SCOPED_TRACE(root->name);
            int texts = 0;
            engine::WalkCanvas(
                *root->Parent()->GetComponent<engine::Canvas>(), scene.GetCamera(), [&](const engine::UiNode& node) {
                    if (const auto* label = node.object->GetComponent<engine::Label>();
                        label != nullptr && !label->text.empty()) {
                        ++texts;
                        EXPECT_GE(label->fontSize * node.scale.y, ui::kMinFontSize - 1e-3f) << node.object->name;
                    }
                    if (node.object->name == "Panel") {
                        EXPECT_TRUE(node.rect.x >= 0 && node.rect.y >= 0 &&
                                    node.rect.x + node.rect.w <= screen.x + 0.5f &&
                                    node.rect.y + node.rect.h <= screen.y + 0.5f)
                            << node.rect.x << "," << node.rect.y << " " << node.rect.w << "x" << node.rect.h;
                    }
                });
            EXPECT_GT(texts, 3);
        }
        for (engine::GameObject* root : roots) {
            root->SetActive(false);
        }
    }
}

TEST_F(ReadabilityTest, TheLongestTaskRecipeAndDescriptionFitTheirBoxes) {
    for (const auto& [id, task] : Data().D_taskList) {
        ExpectFits(*Hud().yindaoInfo, task->taskDes + "\n奖励：灵石X" + std::to_string(task->reward),
                   BoxOf(*Hud().yindaoInfo));
    }
    const CardInfoView& info = *views.cardInfoView;
    const PeifangView& book = *views.peifangView;
    for (const auto& [id, item] : Data().D_itemList) {
        ExpectFits(*info.T_des, item->des, BoxOf(*info.T_des));
        ExpectFits(*book.T_goodDes, item->des, BoxOf(*book.T_goodDes));
        ExpectFits(*book.T_goodName, item->name, BoxOf(*book.T_goodName));
        ExpectFits(*info.T_name, item->name, BoxOf(*info.T_name));
        ExpectFits(*info.recipeNames[0], item->name, BoxOf(*info.recipeNames[0]));
    }
    for (const auto& ref : Hud().GameGoodIcons) {
        ExpectFits(*ref->infoName, ref->infoName->text, BoxOf(*ref->infoName));
    }
}

} // namespace
