#include "flow/shop/PackInvariants.h"

#include "board/BoardData.h"
#include "flow/shop/BagIcon.h"
#include "flow/shop/PackShop.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <map>

std::vector<std::string> CheckPackInvariants() {
    std::vector<std::string> problems;
    const PackShop* shop = PackShop::Instance();
    if (shop == nullptr || DataManager::Instance() == nullptr || !DataManager::Instance()->userData) {
        return problems;
    }
    std::map<const BagInfo*, int> owners;
    for (std::size_t i = 0; i < shop->BagIcons.size(); ++i) {
        const BagIcon* pack = shop->BagIcons[i].Get();
        const std::string name = "pack " + std::to_string(i);
        if (pack == nullptr) {
            problems.push_back(name + " is listed but gone from the table");
            continue;
        }
        if (!pack->gameObject().ActiveInHierarchy()) {
            problems.push_back(name + " is listed but hidden");
        }
        if (!pack->bagInfo || pack->bagInfo->ID != pack->D_bagPriceEntity->ID) {
            problems.push_back(name + " has no record of its own kind");
            continue;
        }
        ++owners[pack->bagInfo.get()];
    }
    const auto& saved = UserData().bagInfos;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const int count = static_cast<int>(std::count(saved.begin(), saved.end(), saved[i]));
        if (owners[saved[i].get()] != 1 || count != 1) {
            problems.push_back("saved pack " + std::to_string(i) + " belongs to " +
                               std::to_string(owners[saved[i].get()]) + " packs and is saved " + std::to_string(count) +
                               " times");
        }
    }
    if (saved.size() < owners.size()) {
        problems.push_back("a pack on the table is missing from the saved run");
    }
    return problems;
}
