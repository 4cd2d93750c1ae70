/*
 * Stateless text helpers for numbers shown on screen; the colour path sends each channel through
 * ToByte first, so clamping and NaN handling live in one place.
 */
#include "screens/hud/TextFormatters.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"

namespace App {

std::string TimeHelper::GetTimeString(int seconds) {
    // 3661 splits into 1, 1 and 1 and gives "01:01:01"; 86400 wraps to hour 0 and gives "00:00".
    const int hours = seconds / 3600 % 24;
    const int minutes = seconds / 60 % 60;
    const int rest = seconds % 60;
    std::string text;
    if (hours > 0) text = engine::Format("{0:00}:", hours);
    return text + engine::Format("{0:00}:{1:00}", minutes, rest);
}

std::uint8_t ColorTypeConverter::ToByte(float value) {
    // NaN reads as 0 rather than reaching the cast.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(clamped * 255.0f);
}

std::string ColorTypeConverter::ToRGBHex(engine::Color color) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const float channel : {color.r, color.g, color.b}) {
        const std::uint8_t byte = ToByte(channel);
        // High four bits first: 0.5 becomes byte 127, 0x7F, written as 7F.
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

}  // namespace App
