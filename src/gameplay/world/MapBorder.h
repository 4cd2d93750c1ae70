#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace App {

// The walls around a level's map: a static body with four solid boxes just outside the map's
// edges (-0.5 and size - 0.5 on each axis), so the physics step stops every tank that would
// drive off the map the way blocks stop it. Enemies test their moves against the same bounds.
struct MapBorder {
    // Builds the walls under parent for a map of width by height cells; the caller owns the
    // returned object and destroys it with the level.
    static engine::GameObject& Build(engine::Transform& parent, int width, int height);

    // Thickness of each wall in world units: far more than a tank moves in one step.
    static constexpr float Thickness = 2.0f;
};

}  // namespace App
