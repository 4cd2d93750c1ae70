/*
 * Turns the SDK's event callbacks for full-screen ads into awaitable loads and shows. Load and
 * Show each put a completion source into the shared State, start the SDK call and wait; the
 * handlers registered by Initialize complete the source, so Initialize must run first. Handlers
 * and timers hold State weakly, while a running load or show holds it strongly. A show ends
 * through a hide, a display failure, a throw or a timeout, and showSerial keeps the timers of an
 * earlier show from touching the next.
 */
#include "monetization/ads/applovin/AppLovinFullScreenAdBridges.h"

#include <cmath>
#include <exception>
#include <utility>

#include "monetization/ads/objects/NullAds.h"

namespace Orvane::Internal {

using engine::MaxAdInfo;
using engine::MaxErrorInfo;
using engine::MaxReward;

AppLovinFullScreenAdBridge::AppLovinFullScreenAdBridge(FullScreenSdkCalls calls, std::string id,
                                                       float rewardWaitingDuration,
                                                       std::shared_ptr<IAmazonAdLoader> amazonAdLoader)
    : _state(std::make_shared<State>()), _amazonAdLoader(std::move(amazonAdLoader)) {
    _state->calls = calls;
    _state->id = std::move(id);
    _state->rewardWaitingDuration = rewardWaitingDuration;
}

AppLovinFullScreenAdBridge::~AppLovinFullScreenAdBridge() {
    if (_subscriptions.empty()) {
        return;
    }
    // The ids sit in the order Initialize pushed them, so index and event must be changed together
    // in both places.
    auto& group = engine::MaxSdkCallbacks::Group(_state->calls.kind);
    group.OnAdLoadedEvent.Remove(_subscriptions[0]);
    group.OnAdLoadFailedEvent.Remove(_subscriptions[1]);
    group.OnAdDisplayedEvent.Remove(_subscriptions[2]);
    group.OnAdDisplayFailedEvent.Remove(_subscriptions[3]);
    group.OnAdReceivedRewardEvent.Remove(_subscriptions[4]);
    group.OnAdHiddenEvent.Remove(_subscriptions[5]);
}

// Call it once per bridge, as the destructor removes just the first six ids.
void AppLovinFullScreenAdBridge::Initialize() {
    auto& group = engine::MaxSdkCallbacks::Group(_state->calls.kind);
    // Each format has one ad unit, so the handlers ignore the id the event carries.
    std::weak_ptr<State> weak = _state;
    _subscriptions.push_back(group.OnAdLoadedEvent.Add([weak](const std::string&, const MaxAdInfo&) {
        // Without a source no load is waiting, and the event is ignored.
        if (auto state = weak.lock(); state && state->loadTcs) {
            state->loadTcs->TrySetResult({true, ""});
        }
    }));
    _subscriptions.push_back(group.OnAdLoadFailedEvent.Add([weak](const std::string&, const MaxErrorInfo& error) {
        if (auto state = weak.lock(); state && state->loadTcs) {
            state->loadTcs->TrySetResult({false, error.Message});
        }
    }));
    _subscriptions.push_back(group.OnAdDisplayedEvent.Add([weak](const std::string&, const MaxAdInfo&) {
        auto state = weak.lock();
        if (!state) {
            return;
        }
        // Drops the reward of an earlier show, so that only one reported after this display
        // counts.
        if (state->calls.rewarded) {
            state->isRewarded = false;
        }
        // Only the first display event of a show starts the timer for the hide.
        if (state->displayTcs && !state->displayed) {
            state->displayed = true;
            engine::Forget(Watch(weak, state->showSerial, HideTimeOutMilliseconds, false), "Ad show watchdog");
        }
    }));
    _subscriptions.push_back(
        group.OnAdDisplayFailedEvent.Add([weak](const std::string&, const MaxErrorInfo& error, const MaxAdInfo&) {
            if (auto state = weak.lock(); state && state->displayTcs) {
                CompleteShow(*state, {AdResult::Failed, error.Message});
            }
        }));
    // Formats without a reward still store a 0, so that the hide id stays at index 5, where the
    // destructor looks for it.
    int reward = 0;
    if (_state->calls.rewarded) {
        reward = group.OnAdReceivedRewardEvent.Add([weak](const std::string&, const MaxReward&, const MaxAdInfo&) {
            if (auto state = weak.lock()) {
                state->isRewarded = true;
            }
        });
    }
    _subscriptions.push_back(reward);
    _subscriptions.push_back(group.OnAdHiddenEvent.Add([weak](const std::string&, const MaxAdInfo&) {
        auto state = weak.lock();
        if (!state || !state->displayTcs) {
            return;
        }
        if (!state->calls.rewarded) {
            CompleteShow(*state, {AdResult::Completed, ""});
            return;
        }
        // The reward may be reported after the hide, so a rewarded ad is settled only after a
        // short wait.
        engine::Forget(AwaitReward(weak), "Ad reward wait");
    }));
}

bool AppLovinFullScreenAdBridge::IsLoaded() const { return _state->calls.isReady(_state->id); }

engine::Task<AdLoadResult> AppLovinFullScreenAdBridge::Load() { return LoadFrom(_state, _amazonAdLoader); }

engine::Task<AdLoadResult> AppLovinFullScreenAdBridge::LoadFrom(std::shared_ptr<State> state,
                                                                std::shared_ptr<IAmazonAdLoader> loader) {
    // Set before the SDK is called, so a load event raised inside that call finds it. Run one load
    // at a time, as a second replaces this source.
    state->loadTcs.emplace();
    const engine::Task<AdLoadResult> loaded = state->loadTcs->GetTask();
    std::exception_ptr failure;
    AdLoadResult result;
    try {
        // The answer is not looked at: a failed pre-bid still goes on to the SDK load, and only a
        // throw stops it.
        if (loader) {
            (void)co_await loader->Load();
        }
        state->calls.load(state->id);
        result = co_await loaded;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success and failure alike, so a late load event finds no source; this is why the
    // exception is kept and rethrown afterwards.
    state->loadTcs.reset();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

engine::Task<AdShowResult> AppLovinFullScreenAdBridge::Show() {
    _state->displayTcs.emplace();
    // Marks this show for its timers: if show 1 ends and show 2 starts, a timer of show 1 wakes
    // with serial 1, sees 2 and does nothing.
    const int serial = ++_state->showSerial;
    _state->displayed = false;
    const engine::Task<AdShowResult> shown = _state->displayTcs->GetTask();
    engine::Task<AdShowResult> answer = AwaitShow(_state, shown, serial);
    try {
        _state->calls.show(_state->id, {}, {});
    } catch (...) {
        // A throw from the SDK reaches the caller through the returned task, and no timer is
        // started.
        _state->displayTcs->TrySetException(std::current_exception());
        return answer;
    }
    engine::Forget(Watch(_state, serial, DisplayTimeOutMilliseconds, true), "Ad show watchdog");
    return answer;
}

engine::Task<AdShowResult> AppLovinFullScreenAdBridge::AwaitShow(std::shared_ptr<State> state,
                                                                 engine::Task<AdShowResult> shown, int serial) {
    std::exception_ptr failure;
    AdShowResult result;
    try {
        result = co_await shown;
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer show may already own displayTcs, and clearing it would leave that show with nothing
    // to complete.
    if (state->showSerial == serial) {
        state->displayTcs.reset();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

// Serves two timers: with untilDisplayed it runs from Show and gives up once the ad is on screen;
// without, it runs from the first display event and fails a show that is not hidden in time. The
// state is locked after the delay, so the timer does not keep it alive.
engine::Task<> AppLovinFullScreenAdBridge::Watch(std::weak_ptr<State> weak, int serial, int milliseconds,
                                                 bool untilDisplayed) {
    co_await engine::DelayRealtime(milliseconds);
    auto state = weak.lock();
    if (!state || state->showSerial != serial || !state->displayTcs) {
        co_return;
    }
    if (untilDisplayed && state->displayed) {
        co_return;
    }
    CompleteShow(*state, {AdResult::Failed, std::string(untilDisplayed ? NotDisplayedMessage : NotHiddenMessage)});
}

engine::Task<> AppLovinFullScreenAdBridge::AwaitReward(std::weak_ptr<State> weak) {
    float seconds = 0.0f;
    if (auto state = weak.lock()) {
        // Rounds to whole milliseconds: 0.1 gives 100 / 1000 = 0.1, and 0.0014 gives 0.001.
        seconds = static_cast<float>(std::lround(state->rewardWaitingDuration * 1000.0f)) / 1000.0f;
    }
    co_await engine::Delay(seconds);
    auto state = weak.lock();
    // The show may have ended during the wait, for example through the hide timer.
    if (!state || !state->displayTcs) {
        co_return;
    }
    if (state->isRewarded) {
        CompleteShow(*state, {AdResult::Completed, ""});
    } else {
        CompleteShow(*state, {AdResult::Canceled, "Canceled"});
    }
}

void AppLovinFullScreenAdBridge::CompleteShow(State& state, AdShowResult result) {
    // Resumes the waiting show at once, which clears the source: a later event finds none.
    auto source = *state.displayTcs;
    // Works on a copy, since AwaitShow resets the optional while this call is still running.
    source.TrySetResult(std::move(result));
}

// Not rewarded, so the hide completes the show directly and the wait of 0 is not used; the null
// loader skips the pre-bid step.
AppLovinAppOpenAdBridge::AppLovinAppOpenAdBridge(std::string id)
    : AppLovinFullScreenAdBridge({engine::MaxAdKind::AppOpen, &engine::MaxSdk::IsAppOpenAdReady,
                                  &engine::MaxSdk::LoadAppOpenAd, &engine::MaxSdk::ShowAppOpenAd, false},
                                 std::move(id), 0.0f, nullptr) {}

AppLovinInterstitialAdBridge::AppLovinInterstitialAdBridge(std::string id, std::optional<std::string>)
    : AppLovinFullScreenAdBridge({engine::MaxAdKind::Interstitial, &engine::MaxSdk::IsInterstitialReady,
                                  &engine::MaxSdk::LoadInterstitial, &engine::MaxSdk::ShowInterstitial, false},
                                 std::move(id), 0.0f, std::make_shared<NullAmazonAdLoader>()) {}

// The true flag registers the reward handler and makes a hide wait for rewardWaitingDuration
// before Completed or Canceled is chosen.
AppLovinRewardedInterstitialAdBridge::AppLovinRewardedInterstitialAdBridge(std::string id, float rewardWaitingDuration)
    : AppLovinFullScreenAdBridge(
          {engine::MaxAdKind::RewardedInterstitial, &engine::MaxSdk::IsRewardedInterstitialAdReady,
           &engine::MaxSdk::LoadRewardedInterstitialAd, &engine::MaxSdk::ShowRewardedInterstitialAd, true},
          std::move(id), rewardWaitingDuration, nullptr) {}

AppLovinRewardedAdBridge::AppLovinRewardedAdBridge(std::string id, std::optional<std::string>,
                                                   float rewardWaitingDuration)
    : AppLovinFullScreenAdBridge({engine::MaxAdKind::Rewarded, &engine::MaxSdk::IsRewardedAdReady,
                                  &engine::MaxSdk::LoadRewardedAd, &engine::MaxSdk::ShowRewardedAd, true},
                                 std::move(id), rewardWaitingDuration, std::make_shared<NullAmazonAdLoader>()) {}

}  // namespace Orvane::Internal
