#pragma once

#include "monetization/IAnalyticsBridge.h"

namespace Orvane::Internal {

// A back end that writes every call as one information line to the engine's console; ready at
// once, and never switched off:
//   screen=level_scene
//   [track_click] [button=play] [screen=menu_scene]
//   [network=Pangle] revenue=0.0125 format=Rewarded
class ConsoleAnalyticsBridge final : public IAnalyticsBridge {
public:
    engine::Task<bool> Initialize() override { co_return true; }
    void SetEnabled(bool) override {}
    void LogScreen(const std::optional<std::string>& name) override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;
    void LogAdRevenue(AdNetwork mediationNetwork, std::string_view monetizationNetwork, double revenue,
                      std::string_view currencyCode, AdFormat format, std::string_view adUnit,
                      const AnalyticsParameters& extraParameters) override;
};

}  // namespace Orvane::Internal
