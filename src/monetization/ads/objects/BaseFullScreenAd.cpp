/*
 * Turns the bridge's load and show answers into observer events, log lines and task results. Load
 * and Show check the state synchronously and then hand over to static coroutines that own shared
 * copies of the bridge and the log manager, so both stay alive across the await even if the ad
 * does not. Initialize must come first, or both calls are refused without reaching the bridge's
 * Load or Show.
 */
#include "monetization/ads/objects/BaseFullScreenAd.h"

#include <string>
#include <utility>

namespace Orvane::Internal {

BaseFullScreenAd::BaseFullScreenAd(IServiceLocator& serviceLocator, std::shared_ptr<IFullScreenAdBridge> bridge)
    : _bridge(std::move(bridge)) {
    serviceLocator.ResolveInjection(*this, "");
}

void BaseFullScreenAd::Initialize() {
    _bridge->Initialize();
    // Set only after the bridge call returns, so if that throws, the ad still counts as not
    // initialized.
    _initialized = true;
}

engine::Task<bool> BaseFullScreenAd::Load() {
    if (!_initialized) {
        return engine::Task<bool>::FromResult(false);
    }
    // Calls are not joined: each one starts its own bridge load. If no shared_ptr owns the ad, the
    // weak pointer is empty, and even a successful load answers false with no event.
    return LoadFrom(weak_from_this(), _bridge, _logManager);
}

engine::Task<bool> BaseFullScreenAd::LoadFrom(std::weak_ptr<BaseFullScreenAd> self,
                                              std::shared_ptr<IFullScreenAdBridge> bridge,
                                              std::shared_ptr<ILogManager> logManager) {
    const AdLoadResult result = co_await bridge->Load();
    // Locked only after the await, so a pending load does not prolong the ad's life, while the ad
    // cannot vanish during the dispatch below.
    auto ad = self.lock();
    if (!ad) {
        co_return false;  // the ad went while the SDK loaded: nobody to tell
    }
    if (result.first) {
        ad->DispatchEvent([](const AdObserver& observer) {
            if (observer.OnLoaded) {
                observer.OnLoaded();
            }
        });
        co_return true;
    }
    if (logManager) {
        logManager->Log("message=" + result.second, "Load", "BaseFullScreenAd", 43);
    }
    const std::string message = result.second;
    ad->DispatchEvent([&message](const AdObserver& observer) {
        if (observer.OnFailedToLoad) {
            observer.OnFailedToLoad(message);
        }
    });
    co_return false;
}

engine::Task<AdShowResult> BaseFullScreenAd::Show() {
    if (!_initialized || !IsLoaded()) {
        // A missing Initialize takes precedence over a missing ad when the reason is chosen.
        AdShowResult refusal{_initialized ? AdResult::NotLoaded : AdResult::NotInitialized, "No ads"};
        // Logged before the return, which moves the message out of refusal.
        LogShow(_logManager.get(), refusal);
        return engine::Task<AdShowResult>::FromResult(std::move(refusal));
    }
    return ShowFrom(_bridge, _logManager);
}

engine::Task<AdShowResult> BaseFullScreenAd::ShowFrom(std::shared_ptr<IFullScreenAdBridge> bridge,
                                                      std::shared_ptr<ILogManager> logManager) {
    // Nothing here needs the ad itself, so a show that ends after the ad is gone is still logged
    // and answered.
    AdShowResult result = co_await bridge->Show();
    LogShow(logManager.get(), result);
    co_return result;
}

void BaseFullScreenAd::LogShow(ILogManager* logManager, const AdShowResult& result) {
    if (logManager) {
        logManager->Log("result=" + ToString(result.first) + " message=" + result.second, "Show", "BaseFullScreenAd",
                        50);
    }
}

}  // namespace Orvane::Internal
