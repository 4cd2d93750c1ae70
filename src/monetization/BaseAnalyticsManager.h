#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monetization/IAnalyticsBridge.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/IConsentManager.h"

namespace Orvane::Internal {

// The analytics service over one back end. Calls made before the back end has answered its start
// are queued with their arguments as of the call and delivered in order once it is ready; when its
// start fails or answers false they are dropped, and so is every later call.
class BaseAnalyticsManager final : public IAnalyticsManager {
public:
    using IAnalyticsManager::LogEvent;

    // The manager owns bridge and shares consentManager; both must be set.
    BaseAnalyticsManager(std::unique_ptr<IAnalyticsBridge> bridge, std::shared_ptr<IConsentManager> consentManager);

    // Awaits the consent step, then starts the back end. The first call's timeOut bounds the whole
    // run, consent included, so that a consent step or back end that never answers cannot hold up
    // its callers; the back end still starts whenever consent ends, and then decides the queue's
    // fate. Fails when the consent step fails before the time-out.
    engine::Task<> Initialize(float timeOut) override;
    // Switches the back end off at once, in any state (never queued).
    void DisableAnalytics() override;
    void PushScreen(std::string screenName) override;
    bool PopScreen() override;
    void PushParameter(std::string key, AnalyticsValue value) override;
    bool PopParameter(std::string_view key) override;
    void LogEvent(std::string_view name, AnalyticsParameters& parameters) override;
    void LogAdRevenue(AdNetwork mediationNetwork, std::string_view monetizationNetwork, double revenue,
                      std::string_view currencyCode, AdFormat format, std::string_view adUnit) override;

private:
    using BridgeCall = std::function<void(IAnalyticsBridge&)>;

    // What the start run shares with the manager, so that a run still pending when the manager goes
    // away never touches it.
    struct Shared {
        std::unique_ptr<IAnalyticsBridge> bridge;
        std::deque<BridgeCall> pendingActions;
        std::optional<bool> initialized;  // undecided until the back end's start has ended
    };

    static engine::Task<> Run(std::shared_ptr<Shared> shared, std::shared_ptr<IConsentManager> consentManager,
                              float timeOut);
    static engine::Task<> StartAfterConsent(std::shared_ptr<Shared> shared,
                                            std::shared_ptr<IConsentManager> consentManager,
                                            std::shared_ptr<bool> timedOut);
    static engine::Task<> StartBackEnd(std::shared_ptr<Shared> shared);
    // Performs call on the bridge; a fault of the back end is logged, never passed to the caller.
    static void Perform(IAnalyticsBridge& bridge, const BridgeCall& call);
    void Route(BridgeCall call);

    std::shared_ptr<Shared> _shared;
    std::shared_ptr<IConsentManager> _consentManager;
    AnalyticsParameters _parameters;
    std::vector<std::string> _screens;
    std::optional<engine::Task<>> _initializer;
    bool _isDisabled = false;
};

}  // namespace Orvane::Internal
