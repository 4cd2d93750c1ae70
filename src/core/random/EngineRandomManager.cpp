/*
 * Forwards both kinds of draw to engine::Random::Range, where the argument type picks the
 * overload.
 */
#include "core/random/EngineRandomManager.h"

#include "platform/core/Random.h"

namespace Orvane {

int EngineRandomManager::RandomInt(int from, int to) { return engine::Random::Range(from, to); }

float EngineRandomManager::RandomFloat(float from, float to) { return engine::Random::Range(from, to); }

}  // namespace Orvane
