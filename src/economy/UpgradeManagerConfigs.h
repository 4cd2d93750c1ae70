#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceConfig.h"
#include "economy/IUpgradeManager.h"
#include "economy/ScriptableItems.h"

namespace Orvane {

// An upgrade item asset.
class ScriptableUpgradeItemConfig : public ScriptableStoreItemConfig, public IUpgradeItemConfig {};

namespace Internal {

// {"type": "ScriptableUpgradeManagerConfig", "_catalogue": "items", "_items": [upgrade id, ...]},
// built with the data store and the store, in that order.
class ScriptableUpgradeManagerConfig final : public ScriptableServiceConfig, public IUpgradeManagerConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<IUpgradeManager>(); }
    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    [[nodiscard]] std::vector<std::shared_ptr<const IUpgradeItemConfig>> Items() const override {
        return {_items.begin(), _items.end()};
    }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::vector<std::shared_ptr<ScriptableUpgradeItemConfig>> _items;
};

// {"type": "ScriptableUpgradeItemConfigImpl", "_item": base item id, "_costs": [bundle per level]}:
// its id is the base item's id + "_upgrade", its name and description the base item's; no gains.
class ScriptableUpgradeItemConfigImpl final : public ScriptableUpgradeItemConfig,
                                              public std::enable_shared_from_this<ScriptableUpgradeItemConfigImpl> {
public:
    // Empty until the catalogue has linked the base item.
    [[nodiscard]] std::string Id() const override { return _item ? _item->Id() + "_upgrade" : std::string(); }
    [[nodiscard]] std::string BaseId() const override { return _item ? _item->Id() : std::string(); }
    [[nodiscard]] std::string Name() const override { return _item ? _item->Name() : std::string(); }
    [[nodiscard]] std::string Description() const override { return _item ? _item->Description() : std::string(); }
    [[nodiscard]] ItemBundles Costs() const override { return ShareBundles(shared_from_this(), _costs); }
    [[nodiscard]] ItemBundles Gains() const override { return {}; }
    void LinkIdentity(const ItemLinker& linker) override;
    void Link(const ItemLinker& linker) override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _itemName;
    std::shared_ptr<ScriptableItem> _item;
    std::vector<SerializableItemBundle> _costs;
};

}  // namespace Internal
}  // namespace Orvane
