/*
 * Resolves a rectangle from its parent's by placing the pivot first and then laying the size out
 * around it.
 */
#include "platform/ui/RectTransform.h"

namespace engine {

void RectTransform::Stretch() noexcept {
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    _anchoredPosition = {0.0f, 0.0f};
    _sizeDelta = {0.0f, 0.0f};
}

UIRect RectTransform::Rect(const UIRect& parentRect) const noexcept {
    const Vector2 low{parentRect.x + _anchorMin.x * parentRect.width, parentRect.y + _anchorMin.y * parentRect.height};
    const Vector2 high{parentRect.x + _anchorMax.x * parentRect.width, parentRect.y + _anchorMax.y * parentRect.height};
    const Vector2 span = high - low;
    const Vector2 size = span + _sizeDelta;
    const Vector2 pivotPoint{low.x + span.x * _pivot.x + _anchoredPosition.x,
                             low.y + span.y * _pivot.y + _anchoredPosition.y};
    // With a parent from 0 to 200, anchors 0 and 1, size delta -20 and pivot 0.5, the size is 180,
    // the pivot point 100 and the left edge 10.
    return {pivotPoint.x - size.x * _pivot.x, pivotPoint.y - size.y * _pivot.y, size.x, size.y};
}

}  // namespace engine
