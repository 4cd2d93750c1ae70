#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/ads/contracts/IAdsBridge.h"
#include "platform/sdk/MaxSdk.h"

namespace Orvane::Internal {

// The SDK's calls for one full-screen format.
struct FullScreenSdkCalls {
    engine::MaxAdKind kind = engine::MaxAdKind::Interstitial;
    bool (*isReady)(std::string_view id) = nullptr;
    void (*load)(std::string_view id) = nullptr;
    void (*show)(std::string_view id, std::string_view placement, std::string_view customData) = nullptr;
    // Rewarded kinds wait for the reward after the hide.
    bool rewarded = false;
};

// Turns the SDK's event-driven load and show of one full-screen ad unit into awaitable operations.
// One pending load and one pending show at most; the first answer wins and events that find
// nothing pending are dropped. The SDK is trusted to end every show, but a watchdog does not let a
// show hang the game: no displayed event within DisplayTimeOutMilliseconds, or no hidden event
// HideTimeOutMilliseconds after it (real time), answers (Failed, message) and a late event is
// dropped. Subscriptions end with the bridge.
class AppLovinFullScreenAdBridge : public IFullScreenAdBridge {
public:
    static constexpr int DisplayTimeOutMilliseconds = 5000;
    static constexpr int HideTimeOutMilliseconds = 120000;
    static constexpr std::string_view NotDisplayedMessage = "Ad did not show";
    static constexpr std::string_view NotHiddenMessage = "Ad did not close";

    ~AppLovinFullScreenAdBridge() override;
    AppLovinFullScreenAdBridge(const AppLovinFullScreenAdBridge&) = delete;
    AppLovinFullScreenAdBridge& operator=(const AppLovinFullScreenAdBridge&) = delete;

    // Subscribes loaded, load-failed, displayed, display-failed, (reward), hidden, in this order.
    void Initialize() override;
    [[nodiscard]] bool IsLoaded() const override;
    engine::Task<AdLoadResult> Load() override;
    engine::Task<AdShowResult> Show() override;
    void Dispose() override {}

protected:
    // amazonAdLoader is the pre-bid step awaited before each load; none for formats without one.
    AppLovinFullScreenAdBridge(FullScreenSdkCalls calls, std::string id, float rewardWaitingDuration,
                               std::shared_ptr<IAmazonAdLoader> amazonAdLoader);

private:
    struct State {
        FullScreenSdkCalls calls;
        std::string id;
        float rewardWaitingDuration = 0.0f;
        bool isRewarded = false;
        std::optional<engine::TaskCompletionSource<AdLoadResult>> loadTcs;
        std::optional<engine::TaskCompletionSource<AdShowResult>> displayTcs;
        int showSerial = 0;
        bool displayed = false;
    };

    static engine::Task<AdLoadResult> LoadFrom(std::shared_ptr<State> state, std::shared_ptr<IAmazonAdLoader> loader);
    static engine::Task<AdShowResult> AwaitShow(std::shared_ptr<State> state, engine::Task<AdShowResult> shown,
                                                int serial);
    static engine::Task<> Watch(std::weak_ptr<State> state, int serial, int milliseconds, bool untilDisplayed);
    static engine::Task<> AwaitReward(std::weak_ptr<State> state);
    static void CompleteShow(State& state, AdShowResult result);

    std::shared_ptr<State> _state;
    std::shared_ptr<IAmazonAdLoader> _amazonAdLoader;
    std::vector<int> _subscriptions;  // loaded, load-failed, displayed, display-failed, reward, hidden
};

class AppLovinAppOpenAdBridge final : public AppLovinFullScreenAdBridge {
public:
    explicit AppLovinAppOpenAdBridge(std::string id);
};

class AppLovinInterstitialAdBridge final : public AppLovinFullScreenAdBridge {
public:
    // The Amazon id is accepted and not used: the pre-bid step is always the null one.
    AppLovinInterstitialAdBridge(std::string id, std::optional<std::string> amazonId);
};

class AppLovinRewardedInterstitialAdBridge final : public AppLovinFullScreenAdBridge {
public:
    // rewardWaitingDuration: seconds of game time to wait for the reward after the hide.
    AppLovinRewardedInterstitialAdBridge(std::string id, float rewardWaitingDuration);
};

class AppLovinRewardedAdBridge final : public AppLovinFullScreenAdBridge {
public:
    AppLovinRewardedAdBridge(std::string id, std::optional<std::string> amazonId, float rewardWaitingDuration);
};

}  // namespace Orvane::Internal
