#pragma once

#include <string>

#include "monetization/IAnalyticsBridge.h"

namespace Orvane::Internal {

// The attribution back end: its start registers the app's GUID and starts the tracker; it sends
// nothing else.
class KochavaBridge final : public IAnalyticsBridge {
public:
    explicit KochavaBridge(std::string guid) : _guid(std::move(guid)) {}

    // Ready at once after starting the tracker; a tracker that throws fails the start.
    engine::Task<bool> Initialize() override;
    void SetEnabled(bool) override {}
    void LogScreen(const std::optional<std::string>&) override {}
    void LogEvent(std::string_view, const AnalyticsParameters&) override {}
    void LogAdRevenue(AdNetwork, std::string_view, double, std::string_view, AdFormat, std::string_view,
                      const AnalyticsParameters&) override {}

private:
    std::string _guid;
};

}  // namespace Orvane::Internal
