#pragma once

#include <cstdint>
#include <random>

namespace App {

// A private pseudo-random source for pickups, seeded from the system at creation.
class RandomBoosterManager {
public:
    RandomBoosterManager();

    // Uniform in [0, 1).
    [[nodiscard]] double NextDouble();
    // NextDouble() scaled onto [from, to).
    [[nodiscard]] float RandomFloat(float from, float to);
    // Restarts the sequence (tests).
    void Seed(std::uint32_t seed) { _random.seed(seed); }

private:
    std::mt19937 _random;
};

// The process-wide pickup sources, made on first use.
struct RandomBoosterHelper {
    // Read by nothing yet.
    static RandomBoosterManager& EggRandom();
    // Whether a breaking block drops a pickup.
    static RandomBoosterManager& BlockDropRandom();
    // Which kind a drop is.
    static RandomBoosterManager& BlocksDropRandom();
};

}  // namespace App
