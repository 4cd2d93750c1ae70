#pragma once

#include <cstdint>
#include <limits>

namespace Orvane::Internal {

// Balance arithmetic: wide sums and products that stop at the ends of their range instead of
// wrapping, and the narrowing to the 32-bit balances.
struct Saturating {
    [[nodiscard]] static std::int64_t Add(std::int64_t a, std::int64_t b) {
        std::int64_t result = 0;
        if (__builtin_add_overflow(a, b, &result)) {
            return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
        }
        return result;
    }

    [[nodiscard]] static std::int64_t Multiply(std::int64_t a, std::int64_t b) {
        std::int64_t result = 0;
        if (__builtin_mul_overflow(a, b, &result)) {
            return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                      : std::numeric_limits<std::int64_t>::max();
        }
        return result;
    }

    [[nodiscard]] static std::int32_t ToInt32(std::int64_t value) {
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return std::numeric_limits<std::int32_t>::max();
        }
        if (value < std::numeric_limits<std::int32_t>::min()) {
            return std::numeric_limits<std::int32_t>::min();
        }
        return static_cast<std::int32_t>(value);
    }
};

}  // namespace Orvane::Internal
