#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// True for the four formats that cover the screen.
[[nodiscard]] constexpr bool IsFullScreen(AdFormat format) {
    return format == AdFormat::AppOpen || format == AdFormat::Interstitial ||
           format == AdFormat::RewardedInterstitial || format == AdFormat::Rewarded;
}

// The name analytics knows a full-screen format by ("rewarded_interstitial"); none for view ads.
[[nodiscard]] constexpr std::optional<std::string_view> AnalyticsName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "app_open";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedInterstitial:
            return "rewarded_interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
        case AdFormat::Rect:
            break;
    }
    return std::nullopt;
}

}  // namespace Orvane
