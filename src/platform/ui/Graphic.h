#pragma once

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/UILayout.h"

namespace engine {

class UIPainter;

// Base of the components that draw an interface object's rectangle. A raycast target takes
// the pointer events over its rectangle (also where it is transparent), so it stops them from
// reaching anything behind it.
class Graphic : public Component {
public:
    // Multiplies what is drawn; alpha 0 draws nothing but still takes pointer events.
    [[nodiscard]] Color GetColor() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }

    [[nodiscard]] bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool target) noexcept { _raycastTarget = target; }

    // Draws into the box (the rectangle on screen); scale is the canvas pixels per local unit
    // (for text sizes). Called by the canvas pass only.
    virtual void Draw(UIPainter& painter, const PixelBox& box, float scale) = 0;

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine
