#pragma once

#include <cstdint>
#include <string>

namespace Orvane {

// The six ad formats; values are stable because analytics and configuration store them.
enum class AdFormat : std::int32_t {
    Banner = 0,
    Rect = 1,
    AppOpen = 2,
    Interstitial = 3,
    RewardedInterstitial = 4,
    Rewarded = 5,
};

// The value's own name ("RewardedInterstitial"); the decimal value for one outside the enumeration.
[[nodiscard]] inline std::string ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Rect:
            return "Rect";
        case AdFormat::AppOpen:
            return "AppOpen";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
    }
    return std::to_string(static_cast<std::int32_t>(format));
}

}  // namespace Orvane
