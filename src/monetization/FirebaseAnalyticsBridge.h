#pragma once

#include "monetization/IAnalyticsBridge.h"

namespace Orvane::Internal {

// The back end over the Firebase analytics SDK, ready when the shared Firebase readiness check is.
// An event with one parameter goes through the SDK's one-parameter form, with several through its
// parameter array; bools travel as the integers 1 and 0, floats widened to 64 bits.
class FirebaseAnalyticsBridge final : public IAnalyticsBridge {
public:
    engine::Task<bool> Initialize() override;
    void SetEnabled(bool enabled) override;
    void LogScreen(const std::optional<std::string>& name) override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    // Sends "ad_impression"; revenue reported through AdMob mediation is never sent.
    void LogAdRevenue(AdNetwork mediationNetwork, std::string_view monetizationNetwork, double revenue,
                      std::string_view currencyCode, AdFormat format, std::string_view adUnit,
                      const AnalyticsParameters& extraParameters) override;
};

}  // namespace Orvane::Internal
