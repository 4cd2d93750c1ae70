#include "monetization/ads/config/ExtendAdsManager.h"

#include <utility>

#include "platform/core/Time.h"

namespace Orvane {

ExtendAdsManager::ExtendAdsManager(std::shared_ptr<IAdsManager> adsManager, AdRefusalExplainer explainer,
                                   float capDuration, bool showPopUp)
    : _adsManager(std::move(adsManager)), _capDuration(capDuration), _state(std::make_shared<State>()) {
    _state->adsManager = _adsManager;
    _state->explainer = std::move(explainer);
    _state->showPopUp = showPopUp;
}

engine::Task<AdShowResult> ExtendAdsManager::ShowFullScreenAd(AdFormat format) {
    const float now = engine::Time::TimeSinceStart();
    const bool capped = format == AdFormat::AppOpen || format == AdFormat::Interstitial;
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
            if (state->explainer.showPopUp) {
                state->explainer.showPopUp(answer.second);
            }
        } else if (state->explainer.showInfoDialog) {
            co_await state->explainer.showInfoDialog(answer.second);
        }
    }
    co_return answer;
}

}  // namespace Orvane
