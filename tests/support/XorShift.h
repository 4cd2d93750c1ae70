#pragma once

#include <cstdint>

namespace testsupport {

// A small seeded generator (xorshift32) for random test cases that must come out the same on
// every machine and library version, unlike the standard distributions.
struct XorShift32 {
    std::uint32_t state;

    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // A value in [0, n); n must be positive.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

}  // namespace testsupport
