#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceConfig.h"
#include "monetization/ads/config/AdsManagerBuilders.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class ConfigAssetDatabase;

// Configurations that provide IAdsManager; their start-up step awaits Initialize(1.0) of the
// built service.
class ScriptableAdsManagerConfig : public ScriptableServiceConfig {
public:
    static constexpr float InitializeTimeOut = 1.0f;

    [[nodiscard]] const Type& Service() const override { return Type::Of<IAdsManager>(); }
};

// Wraps another ads configuration in the capped manager: "_config" (the wrapped configuration),
// "_capDuration" (seconds, 0 = no cap), "_showPopUp" (explain refused rewarded ads).
class ScriptableExtendAdsManagerConfig final : public ScriptableAdsManagerConfig {
public:
    ScriptableExtendAdsManagerConfig(std::shared_ptr<ScriptableAdsManagerConfig> config, float capDuration,
                                     bool showPopUp);

    // The services the capped manager needs itself, before those of the wrapped configuration.
    [[nodiscard]] static std::vector<const Type*> Services();

    // Fail with "Missing config" without a wrapped configuration.
    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::vector<std::string> MissingPackages() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::shared_ptr<ScriptableAdsManagerConfig> _config;
    float _capDuration = 0.0f;
    bool _showPopUp = false;
};

// Ads configured off: "_result" (an AdResult value, NotConfigured by default) and "_message"
// ("No ads" by default) answer every full-screen request.
class ScriptableNullAdsManagerConfig final : public ScriptableAdsManagerConfig, public INullAdsManagerConfig {
public:
    ScriptableNullAdsManagerConfig(AdResult result, std::string message)
        : _result(result), _message(std::move(message)) {}

    [[nodiscard]] AdResult Result() const override { return _result; }
    [[nodiscard]] const std::string& Message() const override { return _message; }

    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    AdResult _result = AdResult::NotConfigured;
    std::string _message = "No ads";
};

// Chooses another ads configuration by the running platform: "_iosConfig" on iPhone and
// "_androidConfig" on Android when set, else "_defaultConfig"; chosen anew on every call.
class ScriptablePlatformAdsManagerConfig final : public ScriptableAdsManagerConfig {
public:
    ScriptablePlatformAdsManagerConfig(std::shared_ptr<ScriptableAdsManagerConfig> defaultConfig,
                                       std::shared_ptr<ScriptableAdsManagerConfig> androidConfig,
                                       std::shared_ptr<ScriptableAdsManagerConfig> iosConfig);

    [[nodiscard]] std::shared_ptr<ScriptableAdsManagerConfig> CurrentConfig() const;
    // Fail with "Missing config" when the current configuration is none.
    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::vector<std::string> MissingPackages() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::shared_ptr<ScriptableAdsManagerConfig> _defaultConfig;
    std::shared_ptr<ScriptableAdsManagerConfig> _androidConfig;
    std::shared_ptr<ScriptableAdsManagerConfig> _iosConfig;
};

}  // namespace Orvane
