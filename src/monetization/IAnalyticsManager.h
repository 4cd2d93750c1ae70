#pragma once

#include <string>
#include <string_view>

#include "monetization/AdFormat.h"
#include "monetization/AdNetwork.h"
#include "monetization/AnalyticsParameters.h"
#include "platform/core/Task.h"

namespace Orvane {

// The game's analytics: events, the stack of screens and the global parameters merged into every
// event, and the revenue of shown ads. No call but Initialize waits: calls made before the back end
// has started are queued and delivered in order once it is ready, or dropped if its start fails.
//
// Implementations override the lvalue LogEvent and add `using IAnalyticsManager::LogEvent;` so that
// the rvalue form stays visible on them.
class IAnalyticsManager {
public:
    using ServiceInterface = IAnalyticsManager;
    static constexpr std::string_view ServiceName = "Orvane.IAnalyticsManager";

    virtual ~IAnalyticsManager() = default;

    // Starts the back end after the consent step. The first call fixes the time-out (seconds of
    // scaled game time) and every call awaits that same run; the run ends at the latest after the
    // time-out, while the back end may still be starting (calls keep queueing until it answers).
    virtual engine::Task<> Initialize(float timeOut) = 0;
    // Switches the back end's collection off for good; a second call does nothing.
    virtual void DisableAnalytics() = 0;
    // Makes screenName the current screen, sent as "screen" with every event; pair with PopScreen.
    virtual void PushScreen(std::string screenName) = 0;
    // Returns to the previous screen (or none); false, changing nothing, when no screen is pushed.
    virtual bool PopScreen() = 0;
    // Sets a global parameter (insert or replace) that every later event carries.
    virtual void PushParameter(std::string key, AnalyticsValue value) = 0;
    // Removes a global parameter; false when it was not set.
    virtual bool PopParameter(std::string_view key) = 0;
    // Logs an event. The map is extended in place with the global parameters and "screen" where it
    // has no entry of that key (its own values win); hand over a fresh map per event.
    virtual void LogEvent(std::string_view name, AnalyticsParameters& parameters) = 0;
    void LogEvent(std::string_view name, AnalyticsParameters&& parameters) { LogEvent(name, parameters); }
    // Reports the revenue of one shown ad, with a copy of the global parameters (no "screen").
    virtual void LogAdRevenue(AdNetwork mediationNetwork, std::string_view monetizationNetwork, double revenue,
                              std::string_view currencyCode, AdFormat format, std::string_view adUnit) = 0;
};

}  // namespace Orvane
