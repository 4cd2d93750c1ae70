/*
 * Turns configuration assets into default values and into the start-up step of the service.
 * FromJson fills an asset; CreateInitializer later hands that asset to a builder, which calls back
 * into its Defaults, and wraps the built manager with its start call. The Firebase asset holds no
 * values itself and takes them from the local asset it refers to.
 */
#include "monetization/remote/RemoteConfigManagerConfigs.h"

#include <stdexcept>

#include "core/config/ConfigAssetDatabase.h"
#include "monetization/remote/RemoteConfigManagerBuilders.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"

namespace Orvane::Internal {
namespace {

// The callback holds its own reference, so the manager lives at least as long as the callback
// does. The argument is the time-out, so a slow source holds the step up for one second of game
// time and then goes on starting behind it.
std::shared_ptr<IServiceInitializer> Initializer(std::shared_ptr<IRemoteConfigManager> manager) {
    return std::make_shared<ServiceInitializer>(manager, [manager] { return manager->Initialize(1.0f); });
}

}  // namespace

RemoteConfigDefaults ScriptableLocalRemoteConfigManagerConfig::Defaults() const {
    RemoteConfigDefaults defaults;
    for (const auto& entry : _entries) {
        // emplace keeps the first entry and answers false for a repeated key. Values go in as
        // texts: "7" becomes a number only when a getter parses it.
        if (!defaults.emplace(entry.Key, entry.Value).second) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " + entry.Key);
        }
    }
    return defaults;
}

std::shared_ptr<IServiceInitializer> ScriptableLocalRemoteConfigManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    // Defaults runs inside the builder's constructor, so a repeated key raises here, not when the
    // start is awaited.
    return Initializer(LocalRemoteConfigManager::Builder(this).Build());
}

std::shared_ptr<ConfigAsset> ScriptableLocalRemoteConfigManagerConfig::FromJson(const engine::Json& data,
                                                                                ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableLocalRemoteConfigManagerConfig>();
    auto entries = data.find("_entries");
    // An absent or null list is accepted as no entries, without an error; another kind that is not
    // an array is reported, and the asset still comes back empty.
    if (entries == data.end() || entries->is_null()) {
        return asset;
    }
    if (!entries->is_array()) {
        database.Error("Config value '_entries' has the wrong kind: " + engine::JsonExcerpt(*entries));
        return asset;
    }
    // Repeated keys are not looked for while reading; Defaults finds them.
    for (const auto& entry : *entries) {
        Entry read;
        database.ReadValue(entry, "_key", read.Key);
        database.ReadValue(entry, "_value", read.Value);
        asset->_entries.push_back(std::move(read));
    }
    return asset;
}

RemoteConfigDefaults ScriptableFirebaseRemoteConfigManagerConfig::Defaults() const {
    // Returning an empty map instead of throwing lets the service still be built; its fallback
    // then raises for whatever key is asked.
    if (!_defaultConfig) {
        engine::Console::Error("ScriptableFirebaseRemoteConfigManagerConfig has no _defaultConfig; no local defaults");
        return {};
    }
    return _defaultConfig->Defaults();
}

std::shared_ptr<IServiceInitializer> ScriptableFirebaseRemoteConfigManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    return Initializer(FirebaseRemoteConfigManager::Builder(this).Build());
}

std::shared_ptr<ConfigAsset> ScriptableFirebaseRemoteConfigManagerConfig::FromJson(const engine::Json& data,
                                                                                   ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableFirebaseRemoteConfigManagerConfig>();
    // An absent member raises no error at this point; the unset pointer is reported when Defaults
    // runs.
    if (auto member = data.find("_defaultConfig"); member != data.end()) {
        asset->_defaultConfig = database.Read<ScriptableLocalRemoteConfigManagerConfig>(*member, "_defaultConfig");
    }
    return asset;
}

void RegisterRemoteConfigTypes() {
    // The static initializer runs once, even with concurrent callers, so repeated calls do not
    // register the types again. The names must match the "type" texts in the assets.
    static const bool registered = [] {
        ConfigAssetDatabase::RegisterType("ScriptableLocalRemoteConfigManagerConfig",
                                          &ScriptableLocalRemoteConfigManagerConfig::FromJson);
        ConfigAssetDatabase::RegisterType("ScriptableFirebaseRemoteConfigManagerConfig",
                                          &ScriptableFirebaseRemoteConfigManagerConfig::FromJson);
        return true;
    }();
    (void)registered;
}

}  // namespace Orvane::Internal
