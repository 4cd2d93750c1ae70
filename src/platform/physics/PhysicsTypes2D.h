#pragma once

// Small value types shared by the 2D physics headers; free of Box2D.

#include <cstdint>

namespace engine {

// Who advances the 2D world: the frame loop once per frame by the scaled frame delta (Update),
// or only the game's own code through Physics2D::Simulate (Script).
enum class SimulationMode2D { Update, Script };

// Index plus generation of a collider's slot. The generation moves on whenever the collider
// leaves the simulation (disabled, deactivated, destroyed, its body switched off), so a handle
// taken before that never reaches the collider again, nor whatever later takes its slot.
struct ColliderHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// Which colliders may touch: a pair makes contacts (and reports them) only when each one's
// category shares a bit with the other's mask. The default is in every category's mask.
struct ContactFilter2D {
    std::uint16_t category = 0x0001;
    std::uint16_t mask = 0xffff;

    bool operator==(const ContactFilter2D&) const = default;
};

// Timings of the last step, in milliseconds, so a benchmark can say where a step goes.
struct StepProfile2D {
    float syncIn = 0.0f;    // transforms into bodies
    float step = 0.0f;      // Box2D's own step (collide and solve)
    float syncOut = 0.0f;   // dynamic bodies back into transforms
    float dispatch = 0.0f;  // buffered begin-contacts to the listeners
    int contacts = 0;       // begin-contacts buffered by the step
};

}  // namespace engine
