#pragma once

namespace engine {
class Transform;
}

namespace Orvane {

struct GridInfo;

// Placing scene objects on tile cells, moving their 2D physics body along when they have one.
struct TileUtils {
    // Local position (Size * X, Size * Y), z kept.
    static void ApplyPosition(engine::Transform& transform, const GridInfo& info);
    // Local rotation about z in degrees.
    static void ApplyAngle(engine::Transform& transform, float angle);
};

}  // namespace Orvane
