#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace App {

struct UpgradeManagerHelper {
    // The sum of gains[0] to gains[level], both included; 0 when level is negative or not below
    // the number of gains. Summed wide so a long table cannot overflow; the result saturates at
    // the int range.
    [[nodiscard]] static int ValueAtLevel(int level, std::span<const int> gains) {
        if (level < 0 || static_cast<std::size_t>(level) >= gains.size()) {
            return 0;
        }
        std::int64_t sum = 0;
        for (int i = 0; i <= level; ++i) {
            sum += gains[static_cast<std::size_t>(i)];
        }
        if (sum > INT32_MAX) {
            return INT32_MAX;
        }
        if (sum < INT32_MIN) {
            return INT32_MIN;
        }
        return static_cast<int>(sum);
    }
    // The same sum over float gains, added in table order in 32-bit floats.
    [[nodiscard]] static float ValueAtLevel(int level, std::span<const float> gains) {
        if (level < 0 || static_cast<std::size_t>(level) >= gains.size()) {
            return 0.0f;
        }
        float sum = 0.0f;
        for (int i = 0; i <= level; ++i) {
            sum += gains[static_cast<std::size_t>(i)];
        }
        return sum;
    }
};

}  // namespace App
