/*
 * Turns ad unit ids into ad objects and links the MAX SDK's start-up and revenue events to one
 * listener. Initialize subscribes to the revenue event of six ad groups, then starts the SDK and
 * answers when its callback arrives; the destructor takes the subscriptions back. The Create
 * methods check their own unit id: without one they return a null ad, otherwise they wrap a
 * format-specific SDK bridge in the shared banner or full-screen ad class. They do not check that
 * Initialize has run.
 */
#include "monetization/ads/applovin/AppLovinAdsBridge.h"

#include <array>
#include <utility>

#include "monetization/ads/applovin/AppLovinAdsManagerConfig.h"
#include "monetization/ads/applovin/AppLovinFullScreenAdBridges.h"
#include "monetization/ads/applovin/AppLovinViewAdBridges.h"
#include "monetization/ads/objects/AutoLoadAd.h"
#include "monetization/ads/objects/BaseBannerAd.h"
#include "monetization/ads/objects/BaseFullScreenAd.h"
#include "monetization/ads/objects/NullAds.h"
#include "platform/sdk/MaxSdk.h"

namespace Orvane::Internal {
namespace {

// Initialize and the destructor both rely on this order, as entry and subscription id are matched
// by index: _revenueSubscriptions[3] belongs to Interstitial.
constexpr std::array<std::pair<engine::MaxAdKind, AdFormat>, 6> RevenueGroups = {{
    {engine::MaxAdKind::Banner, AdFormat::Banner},
    {engine::MaxAdKind::MRec, AdFormat::Rect},
    {engine::MaxAdKind::AppOpen, AdFormat::AppOpen},
    {engine::MaxAdKind::Interstitial, AdFormat::Interstitial},
    {engine::MaxAdKind::RewardedInterstitial, AdFormat::RewardedInterstitial},
    {engine::MaxAdKind::Rewarded, AdFormat::Rewarded},
}};

// Gives the full-screen formats an object that carries NotConfigured, so callers need not test for
// a null pointer.
std::shared_ptr<IFullScreenAd> NotConfigured() {
    return std::make_shared<NullFullScreenAd>(AdResult::NotConfigured, "No ads");
}

}  // namespace

AppLovinAdsBridge::AppLovinAdsBridge(std::shared_ptr<IServiceLocator> serviceLocator, std::string sdkKey,
                                     AdUnits adUnits, bool useAdaptiveBannerAd,
                                     std::shared_ptr<IAmazonAdsManagerConfig> amazonAdsManagerConfig)
    : _serviceLocator(std::move(serviceLocator)),
      _sdkKey(std::move(sdkKey)),
      _adUnits(std::move(adUnits)),
      _useAdaptiveBannerAd(useAdaptiveBannerAd),
      _amazonAdsManagerConfig(std::move(amazonAdsManagerConfig)) {}

AppLovinAdsBridge::~AppLovinAdsBridge() {
    // Runs over the ids actually stored, so a bridge that was never initialized removes nothing.
    for (std::size_t index = 0; index < _revenueSubscriptions.size(); ++index) {
        engine::MaxSdkCallbacks::Group(RevenueGroups[index].first)
            .OnAdRevenuePaidEvent.Remove(_revenueSubscriptions[index]);
    }
}

engine::Task<bool> AppLovinAdsBridge::Initialize(IAdListener& listener) {
    IAdListener* target = &listener;
    // A repeated call adds no second set of handlers, which would report an impression twice; the
    // existing ones keep the listener of the first call.
    if (_revenueSubscriptions.empty()) {
        for (const auto& [kind, format] : RevenueGroups) {
            _revenueSubscriptions.push_back(engine::MaxSdkCallbacks::Group(kind).OnAdRevenuePaidEvent.Add(
                [target, format = format](const std::string&, const engine::MaxAdInfo& info) {
                    // An impression without a known precision carries no usable revenue.
                    if (info.RevenuePrecision.empty() || info.RevenuePrecision == "undefined") {
                        return;
                    }
                    // The format is that of the group that raised the event, captured per handler;
                    // the amount is passed on as USD.
                    target->OnAdPaid(AdNetwork::AppLovin, info.NetworkName, info.Revenue, "USD", format,
                                     info.AdUnitIdentifier);
                }));
        }
    }
    // Completed from the SDK's callback, so the returned task carries the outcome the SDK reports
    // and not the mere return of InitializeSdk.
    engine::TaskCompletionSource<bool> source;
    // The handler removes itself when it runs, and holds the source, never this bridge.
    auto handlerId = std::make_shared<int>(0);
    *handlerId = engine::MaxSdkCallbacks::AddSdkInitializedHandler(
        [source, handlerId](const engine::SdkConfiguration& configuration) mutable {
            // The id exists only after the lambda has been handed over, so it is read through the
            // shared int that the assignment above fills in.
            engine::MaxSdkCallbacks::RemoveSdkInitializedHandler(*handlerId);
            source.SetResult(configuration.IsSuccessfullyInitialized);
        });
    // The handler is already registered here, so a callback raised from inside InitializeSdk is
    // not missed.
    try {
        engine::MaxSdk::SetSdkKey(_sdkKey);
        engine::MaxSdk::InitializeSdk();
    } catch (...) {
        // A handler that has not run cannot remove itself, so a failed start removes it here. The
        // error travels in the task, not as a throw out of Initialize.
        engine::MaxSdkCallbacks::RemoveSdkInitializedHandler(*handlerId);
        return engine::Task<bool>::FromException(std::current_exception());
    }
    return source.GetTask();
}

engine::Task<> AppLovinAdsBridge::OpenInspector() {
    engine::MaxSdk::ShowMediationDebugger();
    return engine::CompletedTask();
}

std::shared_ptr<IBannerAd> AppLovinAdsBridge::CreateBannerAd() {
    if (!_adUnits.banner) {
        return std::make_shared<NullBannerAd>();
    }
    return std::make_shared<BaseBannerAd>(
        *_serviceLocator, std::make_shared<AppLovinBannerAdBridge>(*_adUnits.banner, _useAdaptiveBannerAd));
}

std::shared_ptr<IBannerAd> AppLovinAdsBridge::CreateRectAd() {
    if (!_adUnits.rect) {
        return std::make_shared<NullBannerAd>();
    }
    return std::make_shared<BaseBannerAd>(*_serviceLocator, std::make_shared<AppLovinRectAdBridge>(*_adUnits.rect));
}

std::shared_ptr<IFullScreenAd> AppLovinAdsBridge::CreateAppOpenAd() {
    if (!_adUnits.appOpen) {
        return NotConfigured();
    }
    // Three layers: the SDK bridge for this format, BaseFullScreenAd around it, and the AutoLoad
    // wrapper, which is what the caller holds.
    return AdExtensions::AutoLoad(std::static_pointer_cast<IFullScreenAd>(std::make_shared<BaseFullScreenAd>(
        *_serviceLocator, std::make_shared<AppLovinAppOpenAdBridge>(*_adUnits.appOpen))));
}

std::shared_ptr<IFullScreenAd> AppLovinAdsBridge::CreateInterstitialAd() {
    if (!_adUnits.interstitial) {
        return NotConfigured();
    }
    // Stays none without Amazon settings; with them, ScriptableAmazonAdsManagerConfig answers none
    // for a blank id too.
    std::optional<std::string> amazonId;
    if (_amazonAdsManagerConfig) {
        amazonId = _amazonAdsManagerConfig->InterstitialAdId();
    }
    return AdExtensions::AutoLoad(std::static_pointer_cast<IFullScreenAd>(std::make_shared<BaseFullScreenAd>(
        *_serviceLocator, std::make_shared<AppLovinInterstitialAdBridge>(*_adUnits.interstitial, amazonId))));
}

std::shared_ptr<IFullScreenAd> AppLovinAdsBridge::CreateRewardedInterstitialAd() {
    if (!_adUnits.rewardedInterstitial) {
        return NotConfigured();
    }
    // The waiting time goes to the two rewarded kinds only, where the reward event may still
    // arrive after the hide event.
    return AdExtensions::AutoLoad(std::static_pointer_cast<IFullScreenAd>(std::make_shared<BaseFullScreenAd>(
        *_serviceLocator, std::make_shared<AppLovinRewardedInterstitialAdBridge>(*_adUnits.rewardedInterstitial,
                                                                                 RewardWaitingDuration))));
}

std::shared_ptr<IFullScreenAd> AppLovinAdsBridge::CreateRewardedAd() {
    if (!_adUnits.rewarded) {
        return NotConfigured();
    }
    std::optional<std::string> amazonId;
    if (_amazonAdsManagerConfig) {
        amazonId = _amazonAdsManagerConfig->RewardedAdId();
    }
    return AdExtensions::AutoLoad(std::static_pointer_cast<IFullScreenAd>(std::make_shared<BaseFullScreenAd>(
        *_serviceLocator,
        std::make_shared<AppLovinRewardedAdBridge>(*_adUnits.rewarded, amazonId, RewardWaitingDuration))));
}

}  // namespace Orvane::Internal
