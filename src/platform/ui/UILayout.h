#pragma once

#include <optional>

#include "platform/core/Vector.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Canvas;
class GameObject;

// A rectangle on the screen in pixels, from the top-left corner, y down (SDL's way).
struct PixelBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    [[nodiscard]] constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// Where one interface object lies: its rectangle in its own local canvas units and the map
// from those units to the canvas's (a scale and an offset: the Transforms' scales and moves
// down the chain).
struct UILayout {
    UIRect rect;
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};

    [[nodiscard]] Vector2 ToCanvas(Vector2 local) const {
        return {local.x * scale.x + offset.x, local.y * scale.y + offset.y};
    }
};

// The canvas's own layout: its whole rectangle for the screen, unscaled.
[[nodiscard]] UILayout RootLayout(const Canvas& canvas, PixelSize screen);
// The layout of a child object inside its parent's.
[[nodiscard]] UILayout ChildLayout(const UILayout& parent, const GameObject& child);
// The layout of any object under a root canvas, found by walking up to it; nullopt (and no
// canvas) when the object is not under one. *canvas receives the root canvas.
[[nodiscard]] std::optional<UILayout> LayoutOf(const GameObject& object, const Canvas** canvas);
// A layout's rectangle in screen pixels for a canvas of that scale factor.
[[nodiscard]] PixelBox ToPixels(const UILayout& layout, float scaleFactor, PixelSize screen);
// A screen point in pixels to canvas units.
[[nodiscard]] Vector2 PixelsToCanvas(Vector2 pixels, float scaleFactor, PixelSize screen);

}  // namespace engine
