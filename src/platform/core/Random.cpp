#include "platform/core/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int from, int to) {
    if (to <= from) return from;
    // Spans up to 2^32 - 1 fit in 32 bits; reject the top remainder so every value is equally likely.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(to) - from);
    const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
    std::uint32_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(Generator()());
    } while (draw < threshold);
    return static_cast<int>(static_cast<std::int64_t>(from) + draw % span);
}

float Random::Value() {
    // 24 bits: every result is an exact float, and both 0 and 1 can occur.
    const std::uint32_t bits = static_cast<std::uint32_t>(Generator()()) >> 8;
    return static_cast<float>(bits) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float from, float to) {
    const float value = from + (to - from) * Value();
    // Rounding may step just past an end; keep the result inside the closed range.
    const float low = from < to ? from : to;
    const float high = from < to ? to : from;
    return value < low ? low : (value > high ? high : value);
}

}  // namespace engine
