#pragma once

#include "platform/core/Vector.h"
#include "platform/scene/Component.h"

namespace engine {

// A rectangle in canvas units, from its bottom-left corner, y up.
struct UIRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] constexpr Vector2 Min() const { return {x, y}; }
    [[nodiscard]] constexpr Vector2 Max() const { return {x + width, y + height}; }
    [[nodiscard]] constexpr Vector2 Size() const { return {width, height}; }
    [[nodiscard]] constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend constexpr bool operator==(const UIRect&, const UIRect&) = default;
};

// The layout of an interface object inside its parent's rectangle (the canvas for a top
// object), beside the object's Transform:
// - the anchors are fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its top-right);
//   equal anchors pin a point, different ones stretch between two;
// - the size is the anchors' span plus SizeDelta, in canvas units;
// - the pivot (a fraction of the own rectangle) sits at the anchors' pivot-weighted point plus
//   AnchoredPosition.
// The Transform adds to this: its local position moves the rectangle and its local scale
// scales it (and the children) about the pivot; rotation is ignored. An interface object
// without a RectTransform fills its parent's rectangle.
class RectTransform final : public Component {
public:
    [[nodiscard]] Vector2 AnchorMin() const noexcept { return _anchorMin; }
    [[nodiscard]] Vector2 AnchorMax() const noexcept { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor) noexcept { _anchorMin = anchor; }
    void SetAnchorMax(Vector2 anchor) noexcept { _anchorMax = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) noexcept {
        _anchorMin = min;
        _anchorMax = max;
    }
    [[nodiscard]] Vector2 Pivot() const noexcept { return _pivot; }
    void SetPivot(Vector2 pivot) noexcept { _pivot = pivot; }
    [[nodiscard]] Vector2 AnchoredPosition() const noexcept { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) noexcept { _anchoredPosition = position; }
    [[nodiscard]] Vector2 SizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(Vector2 size) noexcept { _sizeDelta = size; }

    // Anchors on the parent's corners and no size delta: the rectangle fills the parent.
    void Stretch() noexcept;

    // The rectangle in the parent's local canvas units, before this object's own scale.
    [[nodiscard]] UIRect Rect(const UIRect& parentRect) const noexcept;

private:
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
