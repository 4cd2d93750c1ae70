#pragma once

#include "platform/core/Vector.h"
#include "platform/render/CameraView.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace engine {

// An orthographic camera looking along +z from its transform's world (x, y). It sees
// OrthographicSize world units above and below its centre, and as much across as the render
// target's aspect allows. The first camera enabled (and still enabled) is the main camera,
// through which the RenderSystem draws.
class Camera : public Component {
public:
    // Half the visible height in world units; values at or below zero are refused (kept as is).
    [[nodiscard]] float OrthographicSize() const noexcept { return _orthographicSize; }
    void SetOrthographicSize(float size);
    // Width over height of the current render target.
    [[nodiscard]] float Aspect() const;

    [[nodiscard]] Color BackgroundColor() const noexcept { return _background; }
    void SetBackgroundColor(Color color) noexcept { _background = color; }

    // The view for a target of this size (the current target when none is given).
    [[nodiscard]] CameraView View(PixelSize target) const;
    [[nodiscard]] CameraView View() const;

    // Screen points are in pixels from the target's top-left corner; z passes through.
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // The main camera, or null when no camera is enabled. Valid for the current frame.
    [[nodiscard]] static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _orthographicSize = 5.0f;
    Color _background = Color::Black();
};

}  // namespace engine
