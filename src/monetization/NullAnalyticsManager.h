#pragma once

#include "monetization/IAnalyticsManager.h"

namespace Orvane {

// An analytics service that sends nothing. Header-only, so any subsystem's tests may use it.
class NullAnalyticsManager final : public IAnalyticsManager {
public:
    using IAnalyticsManager::LogEvent;

    engine::Task<> Initialize(float) override { return engine::CompletedTask(); }
    void DisableAnalytics() override {}
    void PushScreen(std::string) override {}
    bool PopScreen() override { return false; }
    void PushParameter(std::string, AnalyticsValue) override {}
    bool PopParameter(std::string_view) override { return false; }
    void LogEvent(std::string_view, AnalyticsParameters&) override {}
    void LogAdRevenue(AdNetwork, std::string_view, double, std::string_view, AdFormat, std::string_view) override {}
};

}  // namespace Orvane
