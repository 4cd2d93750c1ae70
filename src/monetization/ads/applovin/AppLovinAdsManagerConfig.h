#pragma once

#include <memory>
#include <optional>
#include <string>

#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/config/AdsManagerConfigs.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "presentation/audio/IAudioManager.h"

namespace Orvane {

// The Amazon publisher settings. Only the two ad unit ids are read, and nothing uses them to load.
class IAmazonAdsManagerConfig {
public:
    virtual ~IAmazonAdsManagerConfig() = default;

    [[nodiscard]] virtual std::optional<std::string> AppId() const = 0;
    [[nodiscard]] virtual std::optional<std::string> InterstitialAdId() const = 0;
    [[nodiscard]] virtual std::optional<std::string> RewardedAdId() const = 0;
    [[nodiscard]] virtual bool IsLoggingEnabled() const = 0;
    [[nodiscard]] virtual bool IsTestingEnabled() const = 0;
};

// The mediation settings: the SDK key and one ad unit id per format (none = not configured).
class IAppLovinAdsManagerConfig {
public:
    virtual ~IAppLovinAdsManagerConfig() = default;

    [[nodiscard]] virtual std::optional<std::string> SdkKey() const = 0;
    [[nodiscard]] virtual std::optional<std::string> BannerAdId() const = 0;
    [[nodiscard]] virtual std::optional<std::string> RectAdId() const = 0;
    [[nodiscard]] virtual std::optional<std::string> AppOpenAdId() const = 0;
    [[nodiscard]] virtual std::optional<std::string> InterstitialAdId() const = 0;
    [[nodiscard]] virtual std::optional<std::string> RewardedInterstitialAdId() const = 0;
    [[nodiscard]] virtual std::optional<std::string> RewardedAdId() const = 0;
    [[nodiscard]] virtual bool UseAdaptiveBannerAd() const = 0;
    [[nodiscard]] virtual std::shared_ptr<IAmazonAdsManagerConfig> AmazonAdsManagerConfig() const = 0;
};

// None for a missing, empty or white-space-only setting; the text unchanged otherwise.
[[nodiscard]] std::optional<std::string> ParseAdId(const std::optional<std::string>& value);

// Builds the ads service over the mediation SDK.
struct AppLovinAdsManager {
    class Builder {
    public:
        // Copies the nine settings from config when one is given.
        explicit Builder(const IAppLovinAdsManagerConfig* config = nullptr);

        std::optional<std::string> SdkKey;
        std::optional<std::string> BannerAdId;
        std::optional<std::string> RectAdId;
        std::optional<std::string> AppOpenAdId;
        std::optional<std::string> InterstitialAdId;
        std::optional<std::string> RewardedInterstitialAdId;
        std::optional<std::string> RewardedAdId;
        bool UseAdaptiveBannerAd = false;
        std::shared_ptr<IAmazonAdsManagerConfig> AmazonAdsManagerConfig;
        // Without one: a console analytics service, and an audio service that mutes nothing.
        std::shared_ptr<IAnalyticsManager> AnalyticsManager;
        std::shared_ptr<IAudioManager> AudioManager;

        // Throws std::invalid_argument("Missing sdk key") (parameter "SdkKey") without a key.
        [[nodiscard]] std::shared_ptr<IAdsManager> Build() const;
    };
};

// "_appId", "_interstitialAdId", "_rewardedAdId", "_isLoggingEnabled", "_isTestingEnabled".
class ScriptableAmazonAdsManagerConfig final : public ConfigAsset, public IAmazonAdsManagerConfig {
public:
    [[nodiscard]] std::optional<std::string> AppId() const override { return ParseAdId(_appId); }
    [[nodiscard]] std::optional<std::string> InterstitialAdId() const override { return ParseAdId(_interstitialAdId); }
    [[nodiscard]] std::optional<std::string> RewardedAdId() const override { return ParseAdId(_rewardedAdId); }
    [[nodiscard]] bool IsLoggingEnabled() const override { return _isLoggingEnabled; }
    [[nodiscard]] bool IsTestingEnabled() const override { return _isTestingEnabled; }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

    std::optional<std::string> _appId;
    std::optional<std::string> _interstitialAdId;
    std::optional<std::string> _rewardedAdId;
    bool _isLoggingEnabled = false;
    bool _isTestingEnabled = false;
};

// The ads service over the mediation SDK, built from "_sdkKey", the six "_<format>AdId" settings,
// "_useAdaptiveBannerAd" and "_amazonAdsManagerConfig". Blank settings count as none.
class ScriptableAppLovinAdsManagerConfig final : public ScriptableAdsManagerConfig, public IAppLovinAdsManagerConfig {
public:
    [[nodiscard]] std::optional<std::string> SdkKey() const override { return ParseAdId(_sdkKey); }
    [[nodiscard]] std::optional<std::string> BannerAdId() const override { return ParseAdId(_bannerAdId); }
    [[nodiscard]] std::optional<std::string> RectAdId() const override { return ParseAdId(_rectAdId); }
    [[nodiscard]] std::optional<std::string> AppOpenAdId() const override { return ParseAdId(_appOpenAdId); }
    [[nodiscard]] std::optional<std::string> InterstitialAdId() const override { return ParseAdId(_interstitialAdId); }
    [[nodiscard]] std::optional<std::string> RewardedInterstitialAdId() const override {
        return ParseAdId(_rewardedInterstitialAdId);
    }
    [[nodiscard]] std::optional<std::string> RewardedAdId() const override { return ParseAdId(_rewardedAdId); }
    [[nodiscard]] bool UseAdaptiveBannerAd() const override { return _useAdaptiveBannerAd; }
    [[nodiscard]] std::shared_ptr<IAmazonAdsManagerConfig> AmazonAdsManagerConfig() const override {
        return _amazonAdsManagerConfig;
    }

    // IAnalyticsManager, then IAudioManager.
    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

    std::optional<std::string> _sdkKey = std::string();
    std::optional<std::string> _bannerAdId;
    std::optional<std::string> _rectAdId;
    std::optional<std::string> _appOpenAdId;
    std::optional<std::string> _interstitialAdId;
    std::optional<std::string> _rewardedInterstitialAdId;
    std::optional<std::string> _rewardedAdId;
    bool _useAdaptiveBannerAd = false;
    std::shared_ptr<ScriptableAmazonAdsManagerConfig> _amazonAdsManagerConfig;
};

}  // namespace Orvane
