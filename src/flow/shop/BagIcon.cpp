#include "flow/shop/BagIcon.h"

#include "board/BoardData.h"
#include "data/DataManager.h"
#include "data/GameIds.h"
#include "data/ValueRanges.h"
#include "flow/GameControll.h"
#include "flow/shop/PackShop.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Routines.h"
#include "platform/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteRenderer.h"
#include "services/audio/AudioManager.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {
constexpr float kDealSeconds = 0.1f;
} // namespace

void BagIcon::SetData(std::shared_ptr<const BagPriceEntity> _bagPriceEntity, bool isAgain,
                      std::shared_ptr<BagInfo> _baginfo) {
    isClick = false;
    t_goodNum->text = std::to_string(_bagPriceEntity->times);
    t_bagName->text = _bagPriceEntity->name;
    pic->sprite = {"icons", _bagPriceEntity->res};
    D_bagPriceEntity = std::move(_bagPriceEntity);
    User& user = UserData();
    if (isAgain) {
        bagInfo = std::move(_baginfo);
        return;
    }
    bagInfo = std::make_shared<BagInfo>();
    bagInfo->ID = D_bagPriceEntity->ID;
    user.bagInfos.push_back(bagInfo);
    const std::string kind = std::to_string(D_bagPriceEntity->ID);
    if (int* bought = user.bagtimes.Find(kind)) {
        *bought = AddClamped(*bought, 1, 0, kMaxCount);
    } else {
        user.bagtimes.Add(kind, 1);
    }
}

void BagIcon::SetRandomBagEntity() {
    DataManager& data = Data();
    User& user = UserData();
    BagEntities.clear();
    // The first draw ignores the pack's type, weights and number of cards and takes fixed rows.
    if (user.isfirst) {
        for (const int row : kFirstPackRows) {
            BagEntities.push_back(data.D_bagList[row]);
        }
        user.isfirst = false;
        return;
    }
    engine::Random& random = GameControll::Instance()->_random;
    bool humanAdded = false;
    if (D_bagPriceEntity->type == kHumanPackType) {
        const double r = random.NextDouble();
        const int humans = GameControll::Instance()->GetHumanNum();
        // With one human on the table the limit is 10: a roll of 0.07 gives 7 and adds a human,
        // 0.25 gives 25 and does not. Five humans use the same entry as three.
        if (humans == 0 || r * 100 <= humanweight[static_cast<std::size_t>(std::min(humans, 3))]) {
            BagEntities.push_back(data.D_bagList[kFirstPackRows[0]]);
            humanAdded = true;
        }
    }
    const int* bought = user.bagtimes.Find(std::to_string(D_bagPriceEntity->ID));
    const int stage = bought != nullptr ? *bought : 0;
    std::vector<std::shared_ptr<const BagEntity>> eligible;
    int totalWeight = 0;
    for (const auto& row : data.D_bag.Sheet1) {
        // Later purchases widen the choice: at a count of 2, rows of stage 2 or lower can be
        // drawn.
        if (row->type == D_bagPriceEntity->type && row->stage <= stage) {
            eligible.push_back(row);
            totalWeight += row->weight;
        }
    }
    // The human takes one of the pack's places, so a pack of 5 then draws 4 more. Drawn rows stay
    // eligible and can repeat.
    const int draws = D_bagPriceEntity->times - (humanAdded ? 1 : 0);
    for (int i = 0; i < draws; ++i) {
        if (auto pick = GetRandomWeightedItem(eligible, random, totalWeight)) {
            BagEntities.push_back(std::move(pick));
        }
    }
}

bool BagIcon::ResumeContents() {
    const std::optional<TableProgress::Pack> saved = Data().TakePackToResume(*bagInfo);
    if (!saved) {
        return false;
    }
    std::vector<std::shared_ptr<const BagEntity>> rows;
    for (const int row : saved->rows) {
        const auto* found = Data().D_bagList.Find(row);
        if (found == nullptr) {
            engine::Log::Write("a saved pack names Bag row " + std::to_string(row) +
                               ", which the tables do not have; it is drawn again");
            return false;
        }
        rows.push_back(*found);
    }
    BagEntities = std::move(rows);
    isClick = saved->opened;
    _dealt = saved->dealt;
    return true;
}

TableProgress::Pack BagIcon::Progress() const {
    TableProgress::Pack kept{.pack = bagInfo, .rows = {}, .opened = isClick, .dealt = _dealt};
    for (const auto& row : BagEntities) {
        kept.rows.push_back(row->ID);
    }
    return kept;
}

void BagIcon::GoOnDealing() {
    gameObject().scene().GetRoutines().Start(*this, SetCards(/*teach=*/false));
}

std::shared_ptr<const BagEntity>
BagIcon::GetRandomWeightedItem(const std::vector<std::shared_ptr<const BagEntity>>& items, engine::Random& random,
                               int totalWeight) {
    double x = random.NextDouble() * totalWeight;
    for (const auto& item : items) {
        x -= item->weight;
        if (x <= 0) {
            return item;
        }
    }
    return nullptr;
}

void BagIcon::ClickInfo() {
    if (GameControll::Instance()->isYearChange || isClick) {
        return;
    }
    isClick = true;
    PackShop::Instance()->PackOpening(*this);
    AudioManager::Instance()->PlayEffect("sound/kaibao", 0.6f);
    gameObject().scene().GetRoutines().Start(*this, SetCards(/*teach=*/true));
}

engine::Routine BagIcon::SetCards(bool teach) {
    DataManager& data = Data();
    GameControll& controll = *GameControll::Instance();
    if (teach) {
        TeachRecipe(controll);
    }
    while (_dealt < BagEntities.size()) {
        controll.InitGood(*BagEntities[_dealt], RandomDealingPoint());
        ++_dealt;
        co_await engine::WaitForSeconds(kDealSeconds);
    }
    OnDispose();
    data.SaveUserData();
}

void BagIcon::TeachRecipe(GameControll& controll) {
    DataManager& data = Data();
    std::vector<int> candidates;
    for (const auto& recipe : data.D_compose2.Sheet1) {
        if (recipe->show == 1) {
            candidates.push_back(recipe->ID);
        }
    }
    for (const auto& recipe : data.D_compose1.Sheet1) {
        if (recipe->show == 1) {
            candidates.push_back(recipe->ID);
        }
    }
    controll.InitPeifang(DataManager::GetRemainingRandom(candidates, *data.allPeifang->peifang), &gameObject());
}

// Needs at least one dealing point; successive cards may get the same one.
engine::GameObject& BagIcon::RandomDealingPoint() const {
    const int index = GameControll::Instance()->_random.Range(0, static_cast<int>(_Transforms.size()));
    return *_Transforms[static_cast<std::size_t>(index)];
}

std::size_t BagIcon::MostCardsDealt(const BagPriceEntity& kind) {
    const auto times = static_cast<std::size_t>(std::max(kind.times, 0));
    return UserData().isfirst ? std::max(times, kFirstPackRows.size()) : times;
}

void BagIcon::SetBagInfo() {
    const engine::Vec3 position = gameObject().GetPosition();
    bagInfo->x = position.x;
    bagInfo->y = position.y;
    bagInfo->z = position.z;
}

void BagIcon::OnDispose() {
    if (PackShop* shop = PackShop::Instance()) {
        shop->RemoveBagIcon(*this);
    }
    // Compares pointers, so another pack of the same kind keeps its record.
    std::erase(UserData().bagInfos, bagInfo);
    gameObject().scene().Destroy(gameObject());
}
