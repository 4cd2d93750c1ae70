/*
 * Discards delta unchecked, so negative or non-finite values have no effect.
 */
#include "platform/physics/Physics3D.h"

namespace engine {

void Physics3D::Simulate(float delta) { static_cast<void>(delta); }

}  // namespace engine
