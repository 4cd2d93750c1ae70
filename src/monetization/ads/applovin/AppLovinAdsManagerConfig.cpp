/*
 * Turns ads settings from JSON into a wired ads service. FromJson fills a config asset with the
 * raw texts, its getters filter blank ones through ParseAdId, the Builder copies the results, and
 * Build joins bridge, logging, analytics and audio in a BaseAdsManager. CreateInitializer runs the
 * last part of that chain for the service system: it hands over the two services the config
 * depends on and wraps the manager's Initialize so that it can be run later.
 */
#include "monetization/ads/applovin/AppLovinAdsManagerConfig.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/config/ConfigAssetDatabase.h"
#include "core/log/BaseLogManager.h"
#include "core/services/ServiceLocator.h"
#include "monetization/AnalyticsManagerBuilders.h"
#include "monetization/ads/applovin/AppLovinAdsBridge.h"
#include "monetization/ads/core/BaseAdsManager.h"
#include "platform/core/Json.h"
#include "presentation/audio/NullAudioManager.h"

namespace Orvane {
namespace {

// A missing or null member returns early and leaves value as it was, so the field's default
// survives.
void ReadText(const engine::Json& data, const char* member, std::optional<std::string>& value,
              ConfigAssetDatabase& database) {
    std::string text;
    auto it = data.find(member);
    if (it == data.end() || it->is_null()) {
        return;
    }
    database.ReadValue(data, member, text);
    value = text;
}

}  // namespace

std::optional<std::string> ParseAdId(const std::optional<std::string>& value) {
    if (!value) {
        return std::nullopt;
    }
    // all_of is true for an empty range, so an empty text counts as blank; a text of two spaces
    // also gives none, while " a1 " comes back with its spaces. The unsigned char parameter
    // matters because isspace is undefined for most negative values, which a plain char can hold.
    const bool blank = std::all_of(value->begin(), value->end(), [](unsigned char c) { return std::isspace(c) != 0; });
    return blank ? std::nullopt : value;
}

AppLovinAdsManager::Builder::Builder(const IAppLovinAdsManagerConfig* config) {
    // Without a config the fields keep their defaults, and the caller must set SdkKey before
    // Build.
    if (config == nullptr) {
        return;
    }
    SdkKey = config->SdkKey();
    BannerAdId = config->BannerAdId();
    RectAdId = config->RectAdId();
    AppOpenAdId = config->AppOpenAdId();
    InterstitialAdId = config->InterstitialAdId();
    RewardedInterstitialAdId = config->RewardedInterstitialAdId();
    RewardedAdId = config->RewardedAdId();
    UseAdaptiveBannerAd = config->UseAdaptiveBannerAd();
    AmazonAdsManagerConfig = config->AmazonAdsManagerConfig();
}

std::shared_ptr<IAdsManager> AppLovinAdsManager::Builder::Build() const {
    // Checked before anything is created. As a missing key is rejected here, *SdkKey below has a
    // value; the key is passed on untrimmed.
    if (!ParseAdId(SdkKey)) {
        // The argument-missing error of the parameter "SdkKey".
        throw std::invalid_argument("Missing sdk key");
    }
    // The bridge gets a locator of its own, in which only the log manager is registered; another
    // service that the ad objects need has to be provided here.
    auto locator = std::make_shared<ServiceLocator>();
    const auto logManager = ConsoleLogManager::Builder().SetIsStackTraceEnabled(false).Build();
    locator->Provide(Type::Of<ILogManager>(), logManager);
    // The fields may have been set by hand and not from a config, so the ids are parsed here as
    // well; parsing twice changes nothing.
    Internal::AppLovinAdsBridge::AdUnits adUnits{ParseAdId(BannerAdId),
                                                 ParseAdId(RectAdId),
                                                 ParseAdId(AppOpenAdId),
                                                 ParseAdId(InterstitialAdId),
                                                 ParseAdId(RewardedInterstitialAdId),
                                                 ParseAdId(RewardedAdId)};
    auto bridge = std::make_shared<Internal::AppLovinAdsBridge>(locator, *SdkKey, std::move(adUnits),
                                                                UseAdaptiveBannerAd, AmazonAdsManagerConfig);
    auto analytics = AnalyticsManager ? AnalyticsManager : ConsoleAnalyticsManager::Builder().Build();
    std::shared_ptr<IAudioManager> audio = AudioManager ? AudioManager : std::make_shared<NullAudioManager>();
    return std::make_shared<Internal::BaseAdsManager>(bridge, analytics, audio);
}

std::shared_ptr<ConfigAsset> ScriptableAmazonAdsManagerConfig::FromJson(const engine::Json& data,
                                                                        ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableAmazonAdsManagerConfig>();
    // Texts are stored as read; the getters decide what counts as none.
    ReadText(data, "_appId", asset->_appId, database);
    ReadText(data, "_interstitialAdId", asset->_interstitialAdId, database);
    ReadText(data, "_rewardedAdId", asset->_rewardedAdId, database);
    database.ReadValue(data, "_isLoggingEnabled", asset->_isLoggingEnabled);
    database.ReadValue(data, "_isTestingEnabled", asset->_isTestingEnabled);
    return asset;
}

// The order is a contract with CreateInitializer, which picks the services by position.
std::vector<const Type*> ScriptableAppLovinAdsManagerConfig::DependentServices() const {
    return {&Type::Of<IAnalyticsManager>(), &Type::Of<IAudioManager>()};
}

std::shared_ptr<IServiceInitializer> ScriptableAppLovinAdsManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    AppLovinAdsManager::Builder builder(this);
    // A short list is accepted: with one service, analytics comes from it and audio is null, so
    // Build falls back to NullAudioManager.
    builder.AnalyticsManager = services.size() > 0 ? services[0].Get<IAnalyticsManager>() : nullptr;
    builder.AudioManager = services.size() > 1 ? services[1].Get<IAudioManager>() : nullptr;
    auto manager = builder.Build();
    // The lambda's copy of the pointer keeps the manager alive, and Initialize starts only when
    // the lambda is called. A blank SDK key has thrown in Build before this point.
    return std::make_shared<ServiceInitializer>(manager,
                                                [manager] { return manager->Initialize(InitializeTimeOut, {}); });
}

std::shared_ptr<ConfigAsset> ScriptableAppLovinAdsManagerConfig::FromJson(const engine::Json& data,
                                                                          ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableAppLovinAdsManagerConfig>();
    ReadText(data, "_sdkKey", asset->_sdkKey, database);
    ReadText(data, "_bannerAdId", asset->_bannerAdId, database);
    ReadText(data, "_rectAdId", asset->_rectAdId, database);
    ReadText(data, "_appOpenAdId", asset->_appOpenAdId, database);
    ReadText(data, "_interstitialAdId", asset->_interstitialAdId, database);
    ReadText(data, "_rewardedInterstitialAdId", asset->_rewardedInterstitialAdId, database);
    ReadText(data, "_rewardedAdId", asset->_rewardedAdId, database);
    database.ReadValue(data, "_useAdaptiveBannerAd", asset->_useAdaptiveBannerAd);
    // The nested asset is optional; without the member the pointer stays null and the bridge gets
    // no Amazon ids.
    if (auto it = data.find("_amazonAdsManagerConfig"); it != data.end()) {
        asset->_amazonAdsManagerConfig =
            database.Read<ScriptableAmazonAdsManagerConfig>(*it, "_amazonAdsManagerConfig");
    }
    return asset;
}

}  // namespace Orvane
