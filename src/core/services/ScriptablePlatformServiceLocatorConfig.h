#pragma once

#include <memory>

#include "core/services/ServiceLocatorConfig.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class ConfigAssetDatabase;

// The platforms a start-up configuration can tell apart.
enum class RuntimePlatform { Desktop, Android, IPhone };

// Chooses the start-up configuration of the platform it runs on: the Android or iPhone one when
// that platform's is set, otherwise the default one (also on every other platform).
class ScriptablePlatformServiceLocatorConfig final : public ScriptableServiceLocatorConfig {
public:
    ScriptablePlatformServiceLocatorConfig(std::shared_ptr<ScriptableServiceLocatorConfig> defaultConfig,
                                           std::shared_ptr<ScriptableServiceLocatorConfig> androidConfig,
                                           std::shared_ptr<ScriptableServiceLocatorConfig> iosConfig);

    // The platform the process runs on; Desktop unless set (tests set it).
    static RuntimePlatform CurrentPlatform();
    static void SetCurrentPlatform(RuntimePlatform platform);

    [[nodiscard]] std::vector<std::shared_ptr<IServiceConfig>> Configs() const override;

    // Builds the asset from {"type": ..., "_defaultConfig": ..., "_androidConfig": ..., "_iosConfig": ...}.
    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::shared_ptr<ScriptableServiceLocatorConfig> _defaultConfig;
    std::shared_ptr<ScriptableServiceLocatorConfig> _androidConfig;
    std::shared_ptr<ScriptableServiceLocatorConfig> _iosConfig;
};

}  // namespace Orvane
