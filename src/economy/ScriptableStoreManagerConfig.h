#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceConfig.h"
#include "economy/IStoreManager.h"
#include "economy/ScriptableItems.h"

namespace Orvane::Internal {

// Builds the store from its designer data:
// {"type": "ScriptableStoreManagerConfig", "_catalogue": "items", "_dataKey": "store_manager",
//  "_defaultBalances": [bundle, ...], "_items": [item id, ...]}
// with the analytics service and the data store as its dependencies, in that order.
class ScriptableStoreManagerConfig final : public ScriptableServiceConfig, public IStoreManagerConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<IStoreManager>(); }
    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    [[nodiscard]] std::string DataKey() const override { return _dataKey; }
    // Bundles whose item is missing from the catalogue are left out (they were reported on loading).
    [[nodiscard]] ItemBundles DefaultBalances() const override;
    [[nodiscard]] std::vector<std::shared_ptr<const IStoreItemConfig>> Items() const override;

    // The editor's tidy-up: orders the items by id and drops repeated references to one asset.
    // Nothing calls it at run time.
    void SortItems();

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _dataKey = "store_manager";
    std::vector<SerializableItemBundle> _defaultBalances;
    std::vector<std::shared_ptr<ScriptableStoreItemConfig>> _items;
};

}  // namespace Orvane::Internal
