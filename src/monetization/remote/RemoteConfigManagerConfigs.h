#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceConfig.h"
#include "monetization/remote/IRemoteConfigManager.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace Orvane::Internal {

// The configuration asset of the remote-configuration service; its start-up step awaits
// Initialize(1.0) of the service.
class ScriptableRemoteConfigManagerConfig : public ScriptableServiceConfig, public IRemoteConfigManagerConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<IRemoteConfigManager>(); }
};

// {"type": "ScriptableLocalRemoteConfigManagerConfig", "_entries": [{"_key": k, "_value": text}, ...]}:
// the local defaults, every one a text.
class ScriptableLocalRemoteConfigManagerConfig final : public ScriptableRemoteConfigManagerConfig {
public:
    struct Entry {
        std::string Key;
        std::string Value;
    };

    // Throws std::invalid_argument when two entries share a key.
    [[nodiscard]] RemoteConfigDefaults Defaults() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    void SetEntries(std::vector<Entry> entries) { _entries = std::move(entries); }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::vector<Entry> _entries;
};

// {"type": "ScriptableFirebaseRemoteConfigManagerConfig", "_defaultConfig": local config}: the
// Firebase service seeded with that configuration's defaults.
class ScriptableFirebaseRemoteConfigManagerConfig final : public ScriptableRemoteConfigManagerConfig {
public:
    // The local configuration's defaults; an unset one is a fault in the designers' data, logged,
    // and reads as no defaults.
    [[nodiscard]] RemoteConfigDefaults Defaults() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    void SetDefaultConfig(std::shared_ptr<ScriptableLocalRemoteConfigManagerConfig> config) {
        _defaultConfig = std::move(config);
    }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::shared_ptr<ScriptableLocalRemoteConfigManagerConfig> _defaultConfig;
};

// Registers the asset types above with the configuration database.
void RegisterRemoteConfigTypes();

}  // namespace Orvane::Internal
