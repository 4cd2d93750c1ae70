#pragma once

namespace engine {

// The 3D physics step. No level builds a 3D world, so there are no 3D bodies and a step has
// nothing to advance; it exists so that a 3D physics activity can run.
class Physics3D {
public:
    Physics3D() = delete;

    // Advances the 3D simulation by delta seconds (a no-op: no 3D bodies exist).
    static void Simulate(float delta);
};

}  // namespace engine
