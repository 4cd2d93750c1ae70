#pragma once

#include "platform/core/Vector.h"
#include "platform/physics/PhysicsTypes2D.h"

namespace engine {

// The 2D physics world: one per process, zero-or-more Bodies with BoxColliders in it.
//
// Contact dispatch: every begin-contact that a step produces is buffered while Box2D runs and
// handed out right after the step, inside Simulate, to the ContactListener2D components of both
// parties. Box2D makes contacts only when at least one of the two bodies is dynamic:
//
//   body kinds           | solid + solid     | trigger on either side
//   ---------------------+-------------------+-----------------------
//   static  + static     | nothing           | nothing
//   static  + kinematic  | nothing           | nothing
//   kinematic + kinematic| nothing           | nothing
//   dynamic + static     | collision, pushed | trigger, no push
//   dynamic + kinematic  | collision, pushed | trigger, no push
//   dynamic + dynamic    | collision, pushed | trigger, no push
//
// Each begin is reported once to each party; a pair that stays in touch reports nothing more
// until it has separated. A body out of the simulation, a disabled collider or an inactive
// object reports nothing; a party that leaves the simulation during the dispatch (destroyed,
// deactivated, released to a pool and reused) hears none of the deliveries still queued.
class Physics2D {
public:
    Physics2D() = delete;

    // Steps the world by delta seconds (finite, 0 or more): bodies follow their Transforms, the
    // world moves, dynamic bodies write back, then the buffered begin-contacts are delivered.
    // Works in either mode. Must not be called from a contact handler (logged and ignored).
    static void Simulate(float delta);

    // World gravity in units per second squared; (0, -9.81) until changed. Bodies are made
    // with gravity scale 0, so only bodies that ask for it fall.
    [[nodiscard]] static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);

    // Update (the default) or Script. In Update mode the frame loop steps the world once a
    // frame, in its tween phase (after the per-frame updates), by the frame's scaled delta.
    [[nodiscard]] static SimulationMode2D SimulationMode();
    static void SetSimulationMode(SimulationMode2D mode);

    // Timings and contact count of the last Simulate.
    [[nodiscard]] static const StepProfile2D& LastStepProfile();

    // Test set-up: default gravity and mode, no buffered events. Bodies are owned by their
    // components and stay.
    static void ResetSettings();
};

}  // namespace engine
