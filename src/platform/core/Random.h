#pragma once

// The engine's one process-wide random generator (main thread only). Seeded from the device
// at start; tests seed it for repeatable draws.

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // Uniform integer in [from, to); answers from when to <= from.
    static int Range(int from, int to);
    // Uniform float between from and to, both included (either order).
    static float Range(float from, float to);
    // Uniform float in [0, 1], both included.
    static float Value();
};

}  // namespace engine
