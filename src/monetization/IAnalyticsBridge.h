#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "monetization/AdFormat.h"
#include "monetization/AdNetwork.h"
#include "monetization/AnalyticsParameters.h"
#include "platform/core/Task.h"

namespace Orvane::Internal {

// One analytics back end as the analytics service drives it.
class IAnalyticsBridge {
public:
    virtual ~IAnalyticsBridge() = default;

    // Starts the back end; true when it is ready. May fail or never answer: the service bounds it.
    virtual engine::Task<bool> Initialize() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The current screen; none when the screen stack became empty.
    virtual void LogScreen(const std::optional<std::string>& name) = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
    virtual void LogAdRevenue(AdNetwork mediationNetwork, std::string_view monetizationNetwork, double revenue,
                              std::string_view currencyCode, AdFormat format, std::string_view adUnit,
                              const AnalyticsParameters& extraParameters) = 0;
};

}  // namespace Orvane::Internal
