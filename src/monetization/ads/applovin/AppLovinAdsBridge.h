#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/IServiceLocator.h"
#include "monetization/ads/contracts/IAdsBridge.h"

namespace Orvane {
class IAmazonAdsManagerConfig;
}

namespace Orvane::Internal {

// The mediation back end over the ads SDK: starts it with the SDK key, reports every paid
// impression with a known precision to the listener, opens the mediation debugger, and builds one
// ad object per format: a real one when the format has an ad unit id (full-screen ones
// self-loading), a null one otherwise. Revenue subscriptions end with the bridge.
class AppLovinAdsBridge final : public IAdsBridge {
public:
    struct AdUnits {
        std::optional<std::string> banner;
        std::optional<std::string> rect;
        std::optional<std::string> appOpen;
        std::optional<std::string> interstitial;
        std::optional<std::string> rewardedInterstitial;
        std::optional<std::string> rewarded;
    };

    // serviceLocator fills the ad objects' injected members and must outlive the bridge.
    AppLovinAdsBridge(std::shared_ptr<IServiceLocator> serviceLocator, std::string sdkKey, AdUnits adUnits,
                      bool useAdaptiveBannerAd, std::shared_ptr<IAmazonAdsManagerConfig> amazonAdsManagerConfig);
    ~AppLovinAdsBridge() override;
    AppLovinAdsBridge(const AppLovinAdsBridge&) = delete;
    AppLovinAdsBridge& operator=(const AppLovinAdsBridge&) = delete;

    // The SDK's success flag; the listener must outlive the bridge.
    engine::Task<bool> Initialize(IAdListener& listener) override;
    engine::Task<> OpenInspector() override;
    std::shared_ptr<IBannerAd> CreateBannerAd() override;
    std::shared_ptr<IBannerAd> CreateRectAd() override;
    std::shared_ptr<IFullScreenAd> CreateAppOpenAd() override;
    std::shared_ptr<IFullScreenAd> CreateInterstitialAd() override;
    std::shared_ptr<IFullScreenAd> CreateRewardedInterstitialAd() override;
    std::shared_ptr<IFullScreenAd> CreateRewardedAd() override;

    // The seconds a rewarded kind waits for its reward after the hide.
    static constexpr float RewardWaitingDuration = 0.1f;

private:
    std::shared_ptr<IServiceLocator> _serviceLocator;
    std::string _sdkKey;
    AdUnits _adUnits;
    bool _useAdaptiveBannerAd;
    std::shared_ptr<IAmazonAdsManagerConfig> _amazonAdsManagerConfig;
    std::vector<int> _revenueSubscriptions;  // one per event group, in group order
};

}  // namespace Orvane::Internal
