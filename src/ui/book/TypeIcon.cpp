#include "ui/book/TypeIcon.h"

#include "platform/widgets/Label.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, std::string_view>, 8> kCategoryNames{{
    {1, "飞升丹药"},
    {2, "设施"},
    {3, "材料"},
    {5, "探索"},
    {6, "佳肴"},
    {7, "玉石"},
    {8, "丹方"},
    {9, "锻造"},
}};

} // namespace

std::string_view TypeIcon::CategoryName(int typeID) {
    for (const auto& [category, name] : kCategoryNames) {
        if (category == typeID) {
            return name;
        }
    }
    // Reached for a number outside the table, such as 4.
    return {};
}

// The sheet does not change the header: categories of the two sheets never share a number.
void TypeIcon::SetInfo(int typeID, engine::GameObject& content, int /*type*/) {
    _typeName->text = std::string(CategoryName(typeID));
    image2->SetActive(true);
    image1->SetActive(false);
    showGoj = content;
    isShow = false;
}

void TypeIcon::ClickInfo() {
    isShow = !isShow;
    image1->SetActive(isShow);
    image2->SetActive(!isShow);
    // With no list behind the reference, only the arrows change.
    if (engine::GameObject* list = showGoj.Get()) {
        list->SetActive(isShow);
    }
}
