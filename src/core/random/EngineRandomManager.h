#pragma once

#include "core/random/IRandomManager.h"

namespace Orvane {

// Draws from the engine's process-wide generator; sets no seed of its own.
class EngineRandomManager final : public IRandomManager {
public:
    int RandomInt(int from, int to) override;
    float RandomFloat(float from, float to) override;
};

}  // namespace Orvane
