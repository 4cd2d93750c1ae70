/*
 * Puts a time cap and player-facing explanations around another ads service's full-screen
 * requests. A request is first checked against the time of the last completed ad, and if it
 * passes, a coroutine forwards it, records a completion or explains a refusal, and then hands back
 * the wrapped service's answer.
 */
#include "monetization/ads/config/ExtendAdsManager.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Time.h"
#include "presentation/canvas/IPopUpManager.h"
#include "presentation/dialogs/DialogManagerExtensions.h"

namespace Orvane {

ExtendAdsManager::ExtendAdsManager(std::shared_ptr<IAdsManager> adsManager,
                                   std::shared_ptr<IDialogManager> dialogManager,
                                   std::shared_ptr<IPopUpManager> popUpManager, float capDuration, bool showPopUp)
    : _adsManager(std::move(adsManager)), _capDuration(capDuration), _state(std::make_shared<State>()) {
    // The coroutine works on this shared state rather than on the object, so a show still pending
    // when the manager is destroyed keeps what it needs.
    _state->adsManager = _adsManager;
    _state->dialogManager = std::move(dialogManager);
    _state->popUpManager = std::move(popUpManager);
    _state->showPopUp = showPopUp;
}

engine::Task<AdShowResult> ExtendAdsManager::ShowFullScreenAd(AdFormat format) {
    const float now = engine::Time::TimeSinceStart();
    const bool capped = format == AdFormat::AppOpen || format == AdFormat::Interstitial;
    // The cap ends exactly at capDuration: with 30 seconds and an ad completed at 100, a request
    // at 129 is capped and one at 130 goes through. Before the first completion nothing is capped.
    if (capped && _capDuration > 0.0f && _state->lastFullScreenAd && now - *_state->lastFullScreenAd < _capDuration) {
        return engine::Task<AdShowResult>::FromResult({AdResult::Capped, "Capped"});
    }
    return ShowAndExplain(_state, format);
}

engine::Task<AdShowResult> ExtendAdsManager::ShowAndExplain(std::shared_ptr<State> state, AdFormat format) {
    AdShowResult answer = co_await state->adsManager->ShowFullScreenAd(format);
    if (answer.first == AdResult::Completed) {
        // Counted from the completion, not the request; rewarded ads start the cap as well.
        state->lastFullScreenAd = engine::Time::TimeSinceStart();
        co_return answer;
    }
    if (state->showPopUp && format == AdFormat::Rewarded) {
        if (answer.first == AdResult::NotLoaded) {
            if (state->popUpManager == nullptr) {
                throw std::logic_error("ExtendAdsManager: no pop-up service (IPopUpManager) to explain the ad");
            }
            state->popUpManager->Show(answer.second);
        } else {
            if (state->dialogManager == nullptr) {
                throw std::logic_error("ExtendAdsManager: no dialog service (IDialogManager) to explain the ad");
            }
            co_await DialogManagerExtensions::ShowInfoDialog(*state->dialogManager, answer.second);
        }
    }
    co_return answer;
}

}  // namespace Orvane
