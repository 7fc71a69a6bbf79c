/*
 * Turns anchors, pivot, offset and size into a rect by placing the pivot point first and then
 * stepping back to the top-left corner.
 */
#include "platform/widgets/RectTransform.h"

namespace engine {

Rect RectLayout::Resolve(const Rect& parent) const {
    const float spanW = parent.w * (anchorMax.x - anchorMin.x);
    const float spanH = parent.h * (anchorMax.y - anchorMin.y);
    const float w = spanW + sizeDelta.x;
    const float h = spanH + sizeDelta.y;
    // In a parent 1000 wide at x 0, the default layout has no span, so its pivot lands at 500 and
    // its 100-wide rect starts at 450.
    const float pivotX = parent.x + parent.w * anchorMin.x + spanW * pivot.x + anchoredPosition.x;
    const float pivotY = parent.y + parent.h * anchorMin.y + spanH * pivot.y + anchoredPosition.y;
    return {pivotX - w * pivot.x, pivotY - h * pivot.y, w, h};
}

} // namespace engine
