#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

#include <string_view>

namespace engine {
class Label;
} // namespace engine

/// A category header of the recipe book: a tap opens or closes the category's list under it.
class TypeIcon final : public engine::Component {
public:
    engine::Ref<engine::Label> _typeName;
    /// The marks of the open and the closed header.
    engine::Ref<engine::GameObject> image1;
    engine::Ref<engine::GameObject> image2;
    /// The category's list.
    engine::Ref<engine::GameObject> showGoj;
    bool isShow = false;

    /// Names the header after category `typeID` of the Compose1 (`type` 1) or Compose2 (`type` 2)
    /// recipes and binds it, closed, to its list.
    void SetInfo(int typeID, engine::GameObject& content, int type);
    void ClickInfo();

    /// The header text of a category; empty for a category the book does not list.
    static std::string_view CategoryName(int typeID);
};
