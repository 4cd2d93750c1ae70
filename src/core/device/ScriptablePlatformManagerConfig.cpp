/*
 * Wires PlatformManager into the service set-up: it asks for a data manager, builds the manager
 * over it and returns an initializer that runs the manager's loading step.
 */
#include "core/device/ScriptablePlatformManagerConfig.h"

#include "core/data/IDataManager.h"
#include "core/device/PlatformManager.h"
#include "platform/core/Json.h"

namespace Orvane {

std::vector<const Type*> ScriptablePlatformManagerConfig::DependentServices() const {
    return {&Type::Of<IDataManager>()};
}

std::shared_ptr<IServiceInitializer> ScriptablePlatformManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    // Index 0 is the place of IDataManager in DependentServices(); the two must change together.
    auto dataManager = Dependency<IDataManager>(services, 0);
    auto manager = std::make_shared<PlatformManager>(std::move(dataManager));
    // The lambda holds its own shared pointer, so the manager outlives this call.
    return std::make_shared<ServiceInitializer>(manager, [manager] { return manager->Initialize(); });
}

std::shared_ptr<ConfigAsset> ScriptablePlatformManagerConfig::FromJson(const engine::Json&, ConfigAssetDatabase&) {
    return std::make_shared<ScriptablePlatformManagerConfig>();
}

}  // namespace Orvane
