/*
 * Turns the data manager's configuration asset, which reads no settings from its JSON, into a new
 * JsonDataManager and its initializer.
 */
#include "core/data/DataManagerConfigs.h"

#include "core/data/JsonDataManager.h"

namespace Orvane {

std::shared_ptr<IServiceInitializer> ScriptableJsonDataManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    auto manager = std::make_shared<JsonDataManager>();
    // The lambda's copy of the pointer keeps the manager alive until it runs.
    return std::make_shared<ServiceInitializer>(manager, [manager] { return manager->Initialize(); });
}

std::shared_ptr<ConfigAsset> ScriptableJsonDataManagerConfig::FromJson(const engine::Json&, ConfigAssetDatabase&) {
    return std::make_shared<ScriptableJsonDataManagerConfig>();
}

}  // namespace Orvane
