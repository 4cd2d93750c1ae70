#pragma once

#include <memory>

#include "core/device/IPlatformManager.h"
#include "core/services/ServiceConfig.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class ConfigAssetDatabase;

// Builds PlatformManager over the configured IDataManager; its initialise step loads the record.
// Asset "type" tag: "ScriptablePlatformManagerConfig".
class ScriptablePlatformManagerConfig final : public ScriptableServiceConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<IPlatformManager>(); }
    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);
};

}  // namespace Orvane
