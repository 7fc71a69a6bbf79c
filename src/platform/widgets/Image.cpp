#include "platform/widgets/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace engine
