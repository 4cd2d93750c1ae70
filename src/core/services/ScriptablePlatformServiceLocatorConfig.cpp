/*
 * Picks one of three start-up configurations by the current platform and passes on that one's
 * service configurations. The platform is a single process-wide value, read each time Configs is
 * called, so it has to be set before the configurations are asked for. Any of the three may be
 * null, and FromJson leaves null those that the data does not name.
 */
#include "core/services/ScriptablePlatformServiceLocatorConfig.h"

#include "core/config/ConfigAssetDatabase.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"

namespace Orvane {
namespace {

// Kept inside a function so that it is initialised on first use, even when that happens during the
// set-up of other statics.
RuntimePlatform& Platform() {
    static RuntimePlatform platform = RuntimePlatform::Desktop;
    return platform;
}

}  // namespace

ScriptablePlatformServiceLocatorConfig::ScriptablePlatformServiceLocatorConfig(
    std::shared_ptr<ScriptableServiceLocatorConfig> defaultConfig,
    std::shared_ptr<ScriptableServiceLocatorConfig> androidConfig,
    std::shared_ptr<ScriptableServiceLocatorConfig> iosConfig)
    : _defaultConfig(std::move(defaultConfig)),
      _androidConfig(std::move(androidConfig)),
      _iosConfig(std::move(iosConfig)) {}

RuntimePlatform ScriptablePlatformServiceLocatorConfig::CurrentPlatform() { return Platform(); }

void ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(RuntimePlatform platform) { Platform() = platform; }

std::vector<std::shared_ptr<IServiceConfig>> ScriptablePlatformServiceLocatorConfig::Configs() const {
    const ScriptableServiceLocatorConfig* chosen = _defaultConfig.get();
    // The platform's own configuration must also be present: IPhone without one fails both tests
    // and keeps the default.
    if (Platform() == RuntimePlatform::IPhone && _iosConfig) {
        chosen = _iosConfig.get();
    } else if (Platform() == RuntimePlatform::Android && _androidConfig) {
        chosen = _androidConfig.get();
    }
    // Reached with null only when the default is missing as well as the platform's own.
    if (!chosen) {
        // Designer data fault: say so and build nothing rather than fail the start-up.
        engine::Console::Error("No service-locator configuration is set for this platform");
        return {};
    }
    return chosen->Configs();
}

std::shared_ptr<ConfigAsset> ScriptablePlatformServiceLocatorConfig::FromJson(const engine::Json& data,
                                                                              ConfigAssetDatabase& database) {
    // An absent member is not an error and gives null; one that is present goes through the
    // database, under its field name.
    auto read = [&](const char* field) -> std::shared_ptr<ScriptableServiceLocatorConfig> {
        auto member = data.find(field);
        return member == data.end() ? nullptr : database.Read<ScriptableServiceLocatorConfig>(*member, field);
    };
    return std::make_shared<ScriptablePlatformServiceLocatorConfig>(read("_defaultConfig"), read("_androidConfig"),
                                                                    read("_iosConfig"));
}

}  // namespace Orvane
