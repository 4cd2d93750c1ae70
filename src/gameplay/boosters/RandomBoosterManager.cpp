/*
 * Builds doubles from pairs of 32-bit generator outputs and hands out three separate shared
 * sources, so draws from one do not shift the sequence of another.
 */
#include "gameplay/boosters/RandomBoosterManager.h"

namespace App {

RandomBoosterManager::RandomBoosterManager() : _random(std::random_device{}()) {}

double RandomBoosterManager::NextDouble() {
    // 53 random bits over 2^53: never 1.0, unlike generate_canonical on some libraries.
    const std::uint64_t high = _random() >> 5;
    // The shifts keep 27 high and 26 low bits; moving the high part up by 26 joins them without
    // overlap.
    const std::uint64_t low = _random() >> 6;
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

float RandomBoosterManager::RandomFloat(float from, float to) {
    return static_cast<float>(NextDouble() * (static_cast<double>(to) - from) + from);
}

RandomBoosterManager& RandomBoosterHelper::EggRandom() {
    static RandomBoosterManager random;
    return random;
}

RandomBoosterManager& RandomBoosterHelper::BlockDropRandom() {
    static RandomBoosterManager random;
    return random;
}

RandomBoosterManager& RandomBoosterHelper::BlocksDropRandom() {
    static RandomBoosterManager random;
    return random;
}

}  // namespace App
