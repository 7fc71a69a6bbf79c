#include "platform/widgets/Label.h"

#include "platform/widgets/RichText.h"

namespace engine {

int Label::VisibleCharacterCount() const {
    return CountVisibleCharacters(text, richText);
}

} // namespace engine
