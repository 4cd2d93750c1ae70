/*
 * Turns log configurations into service initializers. FromJson builds the configuration,
 * CreateInitializer later builds a new manager from it on each call, and InitializerOf pairs that
 * manager with the step that starts it.
 */
#include "core/log/LogManagerConfigs.h"

#include "core/config/ConfigAssetDatabase.h"
#include "core/log/BaseLogManager.h"
#include "platform/core/Json.h"

namespace Orvane {

std::shared_ptr<IServiceInitializer> ScriptableLogManagerConfig::InitializerOf(std::shared_ptr<ILogManager> manager) {
    // The lambda holds its own share of the manager, so the manager is still alive whenever the
    // step runs.
    return std::make_shared<ServiceInitializer>(manager, [manager] { return manager->Initialize(InitializeTimeOut); });
}

std::shared_ptr<IServiceInitializer> ScriptableFirebaseLogManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    return InitializerOf(FirebaseLogManager::Builder().Build());
}

// Both arguments are ignored, as this configuration has no settings to read.
std::shared_ptr<ConfigAsset> ScriptableFirebaseLogManagerConfig::FromJson(const engine::Json&, ConfigAssetDatabase&) {
    return std::make_shared<ScriptableFirebaseLogManagerConfig>();
}

std::shared_ptr<IServiceInitializer> ScriptableConsoleLogManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    return InitializerOf(ConsoleLogManager::Builder().SetIsStackTraceEnabled(_isStackTraceEnabled).Build());
}

std::shared_ptr<ConfigAsset> ScriptableConsoleLogManagerConfig::FromJson(const engine::Json& data,
                                                                         ConfigAssetDatabase& database) {
    // Set before the read, so the variable holds the default, true, going in.
    bool isStackTraceEnabled = true;
    database.ReadValue(data, "_isStackTraceEnabled", isStackTraceEnabled);
    return std::make_shared<ScriptableConsoleLogManagerConfig>(isStackTraceEnabled);
}

}  // namespace Orvane
