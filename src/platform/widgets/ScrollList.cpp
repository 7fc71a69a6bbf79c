#include "platform/widgets/ScrollList.h"

#include <algorithm>

namespace engine {

float ScrollList::MaxScroll() const { return std::max(0.0f, _contentHeight - _viewportHeight); }

float ScrollList::ScrollOffset() const { return std::clamp(_offset, 0.0f, MaxScroll()); }

} // namespace engine
