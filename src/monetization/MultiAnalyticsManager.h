#pragma once

#include <memory>
#include <vector>

#include "monetization/IAnalyticsManager.h"

namespace Orvane {

// Sends every call to several analytics services, in their order.
class MultiAnalyticsManager final : public IAnalyticsManager {
public:
    using IAnalyticsManager::LogEvent;

    // Null entries are not allowed.
    explicit MultiAnalyticsManager(std::vector<std::shared_ptr<IAnalyticsManager>> items);

    // Initialises every child with timeOut; ends when all have ended, fails when one fails.
    engine::Task<> Initialize(float timeOut) override;
    void DisableAnalytics() override;
    void PushScreen(std::string screenName) override;
    // Asks every child; true when any child answered true.
    bool PopScreen() override;
    void PushParameter(std::string key, AnalyticsValue value) override;
    bool PopParameter(std::string_view key) override;
    // Hands the same map to each child in turn, so a later child also sees what an earlier one added.
    void LogEvent(std::string_view name, AnalyticsParameters& parameters) override;
    void LogAdRevenue(AdNetwork mediationNetwork, std::string_view monetizationNetwork, double revenue,
                      std::string_view currencyCode, AdFormat format, std::string_view adUnit) override;

    [[nodiscard]] const std::vector<std::shared_ptr<IAnalyticsManager>>& Items() const { return _items; }

private:
    std::vector<std::shared_ptr<IAnalyticsManager>> _items;
};

}  // namespace Orvane
