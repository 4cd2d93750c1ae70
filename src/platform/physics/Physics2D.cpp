/*
 * Forwards each call to the single PhysicsWorld2D, creating it if nothing has yet; no state is
 * kept here.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld2D.h"

namespace engine {

void Physics2D::Simulate(float delta) { PhysicsWorld2D::Instance().Step(delta); }

Vector2 Physics2D::Gravity() {
    const b2Vec2 gravity = PhysicsWorld2D::Instance().World().GetGravity();
    return {gravity.x, gravity.y};
}

void Physics2D::SetGravity(Vector2 gravity) {
    PhysicsWorld2D::Instance().World().SetGravity(b2Vec2(gravity.x, gravity.y));
}

SimulationMode2D Physics2D::SimulationMode() { return PhysicsWorld2D::Instance().Mode(); }

void Physics2D::SetSimulationMode(SimulationMode2D mode) { PhysicsWorld2D::Instance().SetMode(mode); }

const StepProfile2D& Physics2D::LastStepProfile() { return PhysicsWorld2D::Instance().LastProfile(); }

// Bodies survive this: the Box2D world is rebuilt only when none are registered and no step is
// running.
void Physics2D::ResetSettings() { PhysicsWorld2D::Instance().ResetSettings(); }

}  // namespace engine
