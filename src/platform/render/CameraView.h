#pragma once

#include "platform/core/Vector.h"
#include "platform/render/RenderDevice.h"

namespace engine {

// What an orthographic camera sees: a world-space centre, half the visible height in world
// units (the orthographic size) and the target's size in pixels. World y points up, screen y
// points down; screen (0, 0) is the target's top-left corner.
struct CameraView {
    Vector2 centre{0.0f, 0.0f};
    float orthographicSize = 5.0f;
    PixelSize target{1, 1};

    float Aspect() const { return target.height > 0 ? static_cast<float>(target.width) / target.height : 1.0f; }
    float VisibleHeight() const { return orthographicSize * 2.0f; }
    float VisibleWidth() const { return VisibleHeight() * Aspect(); }
    // Screen pixels per world unit.
    float PixelsPerUnit() const { return orthographicSize > 0.0f ? target.height / VisibleHeight() : 0.0f; }

    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;

    // The smallest orthographic size at which a minWidth x minHeight world area fits on a
    // target of this aspect (the level needs 46 x 26 units in landscape).
    static float SizeToFit(float minWidth, float minHeight, float aspect);
};

}  // namespace engine
