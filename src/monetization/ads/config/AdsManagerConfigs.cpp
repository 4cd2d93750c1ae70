/*
 * Turns ads configurations read from JSON into start-up steps that build and initialize an ads
 * service. Each configuration first lists the service types it depends on, and later receives
 * instances in that same order and picks them by index, so the two methods must change together.
 * The capping and per-platform configurations hold other configurations and delegate to them,
 * which lets them nest, while the ads-off one builds its service directly. A reference left unset
 * is accepted when read and throws only once its services or initializer are requested.
 */
#include "monetization/ads/config/AdsManagerConfigs.h"

#include <utility>

#include "core/config/ConfigAssetDatabase.h"
#include "core/services/ScriptablePlatformServiceLocatorConfig.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/config/ExtendAdsManager.h"
#include "platform/core/Json.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/canvas/IPopUpManager.h"
#include "presentation/dialogs/IDialogManager.h"

namespace Orvane {
namespace {

// The result refers to the object the pointer owns, so it must not outlive that ownership.
// Require(CurrentConfig()) is used within a single expression, for whose length the temporary
// pointer lives.
const ScriptableAdsManagerConfig& Require(const std::shared_ptr<ScriptableAdsManagerConfig>& config) {
    if (!config) {
        throw Exception("Missing ads configuration: set the configuration this one wraps or chooses");
    }
    return *config;
}

std::shared_ptr<IServiceInitializer> InitializeOnce(std::shared_ptr<IAdsManager> manager) {
    // The step's function holds its own shared reference to the manager, so the manager exists for
    // as long as the step can be run. The empty braces pass no callback.
    return std::make_shared<ServiceInitializer>(
        manager, [manager] { return manager->Initialize(ScriptableAdsManagerConfig::InitializeTimeOut, {}); });
}

}  // namespace

// ----- capped manager

ScriptableExtendAdsManagerConfig::ScriptableExtendAdsManagerConfig(std::shared_ptr<ScriptableAdsManagerConfig> config,
                                                                   float capDuration, bool showPopUp)
    : _config(std::move(config)), _capDuration(capDuration), _showPopUp(showPopUp) {}

std::vector<const Type*> ScriptableExtendAdsManagerConfig::Services() {
    return {&Type::Of<IDialogManager>(), &Type::Of<IPopUpManager>()};
}

// The capped manager's own types come first and the wrapped ones follow, with no merging of
// duplicates, because CreateInitializer splits the list by position. Wrapping the ads-off
// configuration gives dialog, pop-up, analytics, audio.
std::vector<const Type*> ScriptableExtendAdsManagerConfig::DependentServices() const {
    auto services = Services();
    const auto wrapped = Require(_config).DependentServices();
    services.insert(services.end(), wrapped.begin(), wrapped.end());
    return services;
}

// Without a wrapped configuration this answers an empty list, where DependentServices throws.
std::vector<std::string> ScriptableExtendAdsManagerConfig::MissingPackages() const {
    return _config ? _config->MissingPackages() : std::vector<std::string>{};
}

std::shared_ptr<IServiceInitializer> ScriptableExtendAdsManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    // The smaller count keeps the split inside the list when fewer instances arrive. Four
    // instances give two here and two for the wrapped configuration; one gives one here, an empty
    // rest and a null pop-up service.
    const std::size_t own = std::min(Services().size(), services.size());
    const std::vector<ServiceInstance> rest(services.begin() + static_cast<std::ptrdiff_t>(own), services.end());
    // The wrapped configuration indexes its instances from zero, so it must get the list with the
    // leading ones already removed.
    auto inner = Require(_config).CreateInitializer(rest);
    auto wrapped = inner->Instance().Get<IAdsManager>();
    auto dialogManager = own > 0 ? services[0].Get<IDialogManager>() : nullptr;
    auto popUpManager = own > 1 ? services[1].Get<IPopUpManager>() : nullptr;
    auto manager = std::make_shared<ExtendAdsManager>(wrapped, std::move(dialogManager), std::move(popUpManager),
                                                      _capDuration, _showPopUp);
    return std::make_shared<ServiceInitializer>(manager, [inner, manager]() -> engine::Task<> {
        // The coroutine is a lambda without captures that takes both pointers as parameters.
        // Parameters are copied into the coroutine frame, whereas captures would stay in the
        // lambda object, which is gone once this return completes while the coroutine may still be
        // suspended.
        return
            [](std::shared_ptr<IServiceInitializer> wrappedStep, std::shared_ptr<IAdsManager> self) -> engine::Task<> {
                co_await wrappedStep->Initialize();
                // The wrapped service is memoised, so this joins its run.
                co_await self->Initialize(InitializeTimeOut, {});
            }(inner, manager);
    });
}

std::shared_ptr<ConfigAsset> ScriptableExtendAdsManagerConfig::FromJson(const engine::Json& data,
                                                                        ConfigAssetDatabase& database) {
    float capDuration = 0.0f;
    bool showPopUp = false;
    database.ReadValue(data, "_capDuration", capDuration);
    database.ReadValue(data, "_showPopUp", showPopUp);
    std::shared_ptr<ScriptableAdsManagerConfig> config;
    if (auto it = data.find("_config"); it != data.end()) {
        config = database.Read<ScriptableAdsManagerConfig>(*it, "_config");
    }
    return std::make_shared<ScriptableExtendAdsManagerConfig>(std::move(config), capDuration, showPopUp);
}

// ----- ads off

std::vector<const Type*> ScriptableNullAdsManagerConfig::DependentServices() const {
    return {&Type::Of<IAnalyticsManager>(), &Type::Of<IAudioManager>()};
}

std::shared_ptr<IServiceInitializer> ScriptableNullAdsManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    // The builder copies result and message out of this configuration, so the built service does
    // not refer back to it.
    NullAdsManager::Builder builder(this);
    // Indexes follow DependentServices: analytics, then audio. An instance that is not supplied
    // stays null, and Build then puts its default in place.
    builder.AnalyticsManager = services.size() > 0 ? services[0].Get<IAnalyticsManager>() : nullptr;
    builder.AudioManager = services.size() > 1 ? services[1].Get<IAudioManager>() : nullptr;
    return InitializeOnce(builder.Build());
}

std::shared_ptr<ConfigAsset> ScriptableNullAdsManagerConfig::FromJson(const engine::Json& data,
                                                                      ConfigAssetDatabase& database) {
    int result = static_cast<int>(AdResult::NotConfigured);
    std::string message = "No ads";
    database.ReadValue(data, "_result", result);
    database.ReadValue(data, "_message", message);
    // The check relies on NotConfigured being the lowest AdResult value and Failed the highest, so
    // a value added outside that range would be refused here. A refused number is reported and
    // replaced, but the configuration is still created and keeps its message.
    if (result < static_cast<int>(AdResult::NotConfigured) || result > static_cast<int>(AdResult::Failed)) {
        database.Error("Config value '_result' is not an ad result: " + std::to_string(result));
        result = static_cast<int>(AdResult::NotConfigured);
    }
    return std::make_shared<ScriptableNullAdsManagerConfig>(static_cast<AdResult>(result), std::move(message));
}

// ----- per platform

ScriptablePlatformAdsManagerConfig::ScriptablePlatformAdsManagerConfig(
    std::shared_ptr<ScriptableAdsManagerConfig> defaultConfig,
    std::shared_ptr<ScriptableAdsManagerConfig> androidConfig, std::shared_ptr<ScriptableAdsManagerConfig> iosConfig)
    : _defaultConfig(std::move(defaultConfig)),
      _androidConfig(std::move(androidConfig)),
      _iosConfig(std::move(iosConfig)) {}

// A platform without its own configuration falls through to the default: Android with only
// "_iosConfig" set gets "_defaultConfig". The result is null when that is unset too.
std::shared_ptr<ScriptableAdsManagerConfig> ScriptablePlatformAdsManagerConfig::CurrentConfig() const {
    const RuntimePlatform platform = ScriptablePlatformServiceLocatorConfig::CurrentPlatform();
    if (platform == RuntimePlatform::IPhone && _iosConfig) {
        return _iosConfig;
    }
    if (platform == RuntimePlatform::Android && _androidConfig) {
        return _androidConfig;
    }
    return _defaultConfig;
}

std::vector<const Type*> ScriptablePlatformAdsManagerConfig::DependentServices() const {
    return Require(CurrentConfig()).DependentServices();
}

std::vector<std::string> ScriptablePlatformAdsManagerConfig::MissingPackages() const {
    auto current = CurrentConfig();
    return current ? current->MissingPackages() : std::vector<std::string>{};
}

std::shared_ptr<IServiceInitializer> ScriptablePlatformAdsManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    // The list is passed on whole because this configuration adds no services of its own. It must
    // have been gathered for the same chosen configuration, whose order it follows.
    return Require(CurrentConfig()).CreateInitializer(services);
}

std::shared_ptr<ConfigAsset> ScriptablePlatformAdsManagerConfig::FromJson(const engine::Json& data,
                                                                          ConfigAssetDatabase& database) {
    // An absent member yields null without asking the database, which leaves that platform to the
    // default.
    auto read = [&](const char* member) -> std::shared_ptr<ScriptableAdsManagerConfig> {
        auto it = data.find(member);
        return it == data.end() ? nullptr : database.Read<ScriptableAdsManagerConfig>(*it, member);
    };
    return std::make_shared<ScriptablePlatformAdsManagerConfig>(read("_defaultConfig"), read("_androidConfig"),
                                                                read("_iosConfig"));
}

}  // namespace Orvane
