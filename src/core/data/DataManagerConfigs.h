#pragma once

#include <memory>

#include "core/data/IDataManager.h"
#include "core/services/ServiceConfig.h"

namespace Orvane {

class ConfigAssetDatabase;

// Configurations that provide IDataManager.
class ScriptableDataManagerConfig : public ScriptableServiceConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<IDataManager>(); }
};

// Builds a JsonDataManager over the process-wide preference store; no dependencies.
class ScriptableJsonDataManagerConfig final : public ScriptableDataManagerConfig {
public:
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);
};

}  // namespace Orvane
