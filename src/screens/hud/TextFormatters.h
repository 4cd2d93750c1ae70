#pragma once

#include <cstdint>
#include <string>

#include "platform/render/Color.h"

namespace App {

// Seconds as "mm:ss", or "hh:mm:ss" from the first hour on; whole days are dropped.
struct TimeHelper {
    [[nodiscard]] static std::string GetTimeString(int seconds);
};

// A colour as "#RRGGBB" (alpha ignored).
struct ColorTypeConverter {
    [[nodiscard]] static std::string ToRGBHex(engine::Color color);
    // The channel clamped to [0, 1], times 255, truncated toward zero.
    [[nodiscard]] static std::uint8_t ToByte(float value);
};

}  // namespace App
