#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Orvane {

// The outcome of a full-screen ad request; values are stable because analytics reports them.
enum class AdResult : std::int32_t {
    NotConfigured = 0,   // the format has no ad unit, or ads are configured off
    NotInitialized = 1,  // asked to show before the ad was initialised
    NotLoaded = 2,       // no ad was ready
    Canceled = 3,        // closed without earning its reward
    Completed = 4,       // shown to its end: the only result that counts as a watched ad
    Capped = 5,          // refused: the background lock is held, or the time cap
    Failed = 6,          // the show failed, or the format is switched off
};

// The answer of a full-screen request: the outcome and its message.
using AdShowResult = std::pair<AdResult, std::string>;
// The answer of one load attempt: whether an ad is ready, and the SDK's message when not.
using AdLoadResult = std::pair<bool, std::string>;

// The two screen edges a view ad can be pinned to.
enum class AdPosition : std::int32_t {
    Top = 0,
    Bottom = 1,
};

// The name analytics knows a result by ("not_initialized", "canceled").
[[nodiscard]] constexpr std::string_view AnalyticsName(AdResult result) {
    switch (result) {
        case AdResult::NotConfigured:
            return "not_configured";
        case AdResult::NotInitialized:
            return "not_initialized";
        case AdResult::NotLoaded:
            return "not_loaded";
        case AdResult::Canceled:
            return "canceled";
        case AdResult::Completed:
            return "completed";
        case AdResult::Capped:
            return "capped";
        case AdResult::Failed:
            return "failed";
    }
    return "unknown";
}

// The value's own name ("NotLoaded"); the decimal value for one outside the enumeration.
[[nodiscard]] inline std::string ToString(AdResult result) {
    switch (result) {
        case AdResult::NotConfigured:
            return "NotConfigured";
        case AdResult::NotInitialized:
            return "NotInitialized";
        case AdResult::NotLoaded:
            return "NotLoaded";
        case AdResult::Canceled:
            return "Canceled";
        case AdResult::Completed:
            return "Completed";
        case AdResult::Capped:
            return "Capped";
        case AdResult::Failed:
            return "Failed";
    }
    return std::to_string(static_cast<std::int32_t>(result));
}

}  // namespace Orvane
