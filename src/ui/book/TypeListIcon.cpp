#include "ui/book/TypeListIcon.h"

#include "board/BoardData.h"
#include "data/RecipeParts.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Toggle.h"
#include "ui/book/PeifangView.h"

void TypeListIcon::Init() {
    toggle->onValueChanged = [this](bool on) {
        if (on) {
            if (PeifangView* book = view.Get()) {
                book->SelectEntry(*this);
            }
        } else {
            // A tap on the entry already shown keeps it shown: one entry of the group is always on.
            toggle->SetIsOnWithoutNotify(true);
        }
    };
}

void TypeListIcon::ResetIcon() {
    if (!PeifangView::IsKnown(ID)) {
        text->text = PeifangView::kUnknown;
        return;
    }
    const std::optional<RecipeParts> recipe = FindRecipeParts(Data(), ID);
    const int product = recipe ? recipe->product : 0;
    text->text = Data().D_itemList.Contains(product) ? Data().D_itemList[product]->name : std::string();
}
