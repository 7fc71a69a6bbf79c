#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Label;
class Toggle;
} // namespace engine

class PeifangView;

/// One recipe of the book's lists: its product's name, or "??????" while the recipe is unknown. The
/// entries of the book form one group: switching one on shows its recipe and switches the others off.
class TypeListIcon final : public engine::Component {
public:
    /// The recipe (a Compose1 or Compose2 ID).
    int ID = 0;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<PeifangView> view;

    void SetInfo(int i) { ID = i; }
    /// Attaches the toggle's handler.
    void Init();
    void ResetIcon();
};
