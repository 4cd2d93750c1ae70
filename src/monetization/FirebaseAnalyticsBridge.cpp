/*
 * Translates analytics calls into Firebase SDK calls. Events take one of three routes by parameter
 * count: name only, a single typed value, or an array built by ToParameter. Screens and ad revenue
 * become events as well, with the enum values turned into text first. The bridge holds no state,
 * so each call depends only on its arguments and on the SDK.
 */
#include "monetization/FirebaseAnalyticsBridge.h"

#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/device/FirebaseInitializer.h"
#include "platform/sdk/FirebaseAnalytics.h"

namespace Orvane::Internal {
namespace {

using engine::FirebaseAnalytics;

// One entry of the SDK's parameter array: integers as 64-bit, floats as 64-bit floats.
engine::Parameter ToParameter(const std::string& name, const AnalyticsValue& value) {
    // The visitor is instantiated once for each alternative of the value, and the branches are
    // resolved at compile time. Decaying V removes the const and the reference that decltype
    // reports, without which no is_same test would match.
    return std::visit(
        [&name](const auto& v) -> engine::Parameter {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return engine::Parameter(name, std::int64_t{v ? 1 : 0});
            } else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
                return engine::Parameter(name, static_cast<std::int64_t>(v));
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                return engine::Parameter(name, static_cast<double>(v));
            } else {
                // Whatever is neither bool, integer nor float reaches this branch and is handed
                // over unchanged, so an alternative added to AnalyticsValue must be accepted by a
                // Parameter constructor.
                return engine::Parameter(name, v);
            }
        },
        value);
}

// An event with one parameter, through the SDK's one-parameter form of the value's kind.
void LogSingle(std::string_view eventName, const std::string& name, const AnalyticsValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                // A bool is sent as a 32-bit integer here but as a 64-bit one in ToParameter; the
                // number is 1 or 0 either way.
                FirebaseAnalytics::LogEvent(eventName, name, std::int32_t{v ? 1 : 0});
            } else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>) {
                // The integer keeps its own width, so the overload chosen follows the stored type.
                FirebaseAnalytics::LogEvent(eventName, name, v);
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                FirebaseAnalytics::LogEvent(eventName, name, static_cast<double>(v));
            } else {
                FirebaseAnalytics::LogEvent(eventName, name, std::string_view(v));
            }
        },
        value);
}

// Only two networks have a name of their own; each other value, including one added to the enum
// later, is reported as "Others".
std::string_view PlatformName(AdNetwork network) {
    switch (network) {
        case AdNetwork::AppLovin:
            return "AppLovin";
        case AdNetwork::IronSource:
            return "IronSource";
        default:
            return "Others";
    }
}

// The switch has no default, so a compiler that checks enum switches can point out a format added
// without a name. The return after it covers values that match no case.
std::string_view FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Rect:
            return "Rect";
        case AdFormat::AppOpen:
            return "App Open";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::RewardedInterstitial:
            return "Rewarded Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
    }
    return "Others";
}

}  // namespace

// The readiness answer is passed on as it is, and an exception from the awaited check travels to
// the caller too.
engine::Task<bool> FirebaseAnalyticsBridge::Initialize() { co_return co_await FirebaseInitializer::Initialize(); }

void FirebaseAnalyticsBridge::SetEnabled(bool enabled) { FirebaseAnalytics::SetAnalyticsCollectionEnabled(enabled); }

void FirebaseAnalyticsBridge::LogScreen(const std::optional<std::string>& name) {
    if (name) {
        // With a name, the screen view event carries it as its one parameter; without one, the
        // event goes out bare instead of with an empty name.
        FirebaseAnalytics::LogEvent(FirebaseAnalytics::EventScreenView, FirebaseAnalytics::ParameterScreenName,
                                    std::string_view(*name));
    } else {
        FirebaseAnalytics::LogEvent(FirebaseAnalytics::EventScreenView);
    }
}

void FirebaseAnalyticsBridge::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    if (parameters.Empty()) {
        FirebaseAnalytics::LogEvent(name);
        return;
    }
    if (parameters.Size() == 1) {
        // Dereferencing begin() is valid because the size was just found to be 1. The bindings
        // refer to the map's own entry, so nothing is copied.
        const auto& [key, value] = *parameters.begin();
        LogSingle(name, key, value);
        return;
    }
    // Reached with two or more parameters; the array keeps the map's iteration order.
    std::vector<engine::Parameter> list;
    list.reserve(parameters.Size());
    for (const auto& [key, value] : parameters) {
        list.push_back(ToParameter(key, value));
    }
    FirebaseAnalytics::LogEvent(name, list);
}

void FirebaseAnalyticsBridge::LogAdRevenue(AdNetwork mediationNetwork, std::string_view monetizationNetwork,
                                           double revenue, std::string_view currencyCode, AdFormat format,
                                           std::string_view adUnit, const AnalyticsParameters&) {
    // Tested before anything is built, so for this network the call has no effect at all. It also
    // means PlatformName is never asked about AdMob.
    if (mediationNetwork == AdNetwork::AdMob) {
        return;
    }
    // The views are copied into strings for the parameters, while revenue goes as a double in the
    // unit of the given currency, with no conversion: 0.0125 with "USD" is sent as value 0.0125
    // and currency "USD". The extra parameters are not sent.
    FirebaseAnalytics::LogEvent("ad_impression",
                                {
                                    engine::Parameter("ad_platform", std::string(PlatformName(mediationNetwork))),
                                    engine::Parameter("ad_source", std::string(monetizationNetwork)),
                                    engine::Parameter("ad_unit_name", std::string(adUnit)),
                                    engine::Parameter("ad_format", std::string(FormatName(format))),
                                    engine::Parameter("value", revenue),
                                    engine::Parameter("currency", std::string(currencyCode)),
                                });
}

}  // namespace Orvane::Internal
