/*
 * Assembles an ads service whose back end gives a fixed answer, filling each collaborator or
 * answer part left unset with a default at Build time.
 */
#include "monetization/ads/config/AdsManagerBuilders.h"

#include "monetization/AnalyticsManagerBuilders.h"
#include "monetization/ads/core/BaseAdsManager.h"
#include "monetization/ads/objects/NullAds.h"
#include "presentation/audio/NullAudioManager.h"

namespace Orvane {

NullAdsManager::Builder::Builder(const INullAdsManagerConfig* config) {
    if (config != nullptr) {
        Result = config->Result();
        Message = config->Message();
    }
}

std::shared_ptr<IAdsManager> NullAdsManager::Builder::Build() const {
    auto analytics = AnalyticsManager ? AnalyticsManager : ConsoleAnalyticsManager::Builder().Build();
    std::shared_ptr<IAudioManager> audio = AudioManager ? AudioManager : std::make_shared<NullAudioManager>();
    // The two defaults apply separately: with only Result set to Failed, the answer is (Failed,
    // "No ads").
    auto bridge =
        std::make_shared<Internal::NullAdsBridge>(Result.value_or(AdResult::NotConfigured), Message.value_or("No ads"));
    return std::make_shared<Internal::BaseAdsManager>(bridge, analytics, audio);
}

}  // namespace Orvane
