/*
 * Reads the upgrade assets from JSON and builds the upgrade service out of them. The service asset
 * loads the catalogue first and looks its upgrades up there. An upgrade holds only the name of its
 * base item until LinkIdentity finds the object; its id derives from that object, so identity has
 * to be linked before Link puts the id into its messages.
 */
#include "economy/UpgradeManagerConfigs.h"

#include "core/data/IDataManager.h"
#include "economy/IStoreManager.h"
#include "economy/ItemCatalogue.h"
#include "economy/UpgradeManager.h"
#include "platform/core/Json.h"

namespace Orvane::Internal {

std::vector<const Type*> ScriptableUpgradeManagerConfig::DependentServices() const {
    // The order is a contract with CreateInitializer, which takes the data store from position 0
    // and the store from position 1.
    return {&Type::Of<IDataManager>(), &Type::Of<IStoreManager>()};
}

std::shared_ptr<IServiceInitializer> ScriptableUpgradeManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    auto manager = std::make_shared<UpgradeManager>(Dependency<IDataManager>(services, 0),
                                                    Dependency<IStoreManager>(services, 1), *this);
    // The lambda shares ownership, so the manager lives as long as the initializer may still call
    // it.
    return std::make_shared<ServiceInitializer>(manager, [manager] { return manager->Initialize(); });
}

std::shared_ptr<ConfigAsset> ScriptableUpgradeManagerConfig::FromJson(const engine::Json& data,
                                                                      ConfigAssetDatabase& database) {
    auto config = std::make_shared<ScriptableUpgradeManagerConfig>();
    auto catalogue = LoadCatalogue(data, database);
    config->_items =
        ReadItems<ScriptableUpgradeItemConfig>(data, "_items", catalogue.get(), database, "upgrade configuration");
    return config;
}

void ScriptableUpgradeItemConfigImpl::LinkIdentity(const ItemLinker& linker) {
    if (_itemName.empty()) {
        linker.report("an upgrade item has no base item");
        return;
    }
    // On a failed lookup the item stays null and the id stays empty.
    _item = linker.find(_itemName);
    if (!_item) {
        linker.report("an upgrade names the missing base item '" + _itemName + "'");
    }
}

void ScriptableUpgradeItemConfigImpl::Link(const ItemLinker& linker) {
    for (std::size_t i = 0; i < _costs.size(); ++i) {
        // Levels count from 0 in the label: for base item "sword", the first bundle is named
        // "upgrade 'sword_upgrade' level 0 cost".
        _costs[i].Link(linker, "upgrade '" + Id() + "' level " + std::to_string(i) + " cost");
    }
}

std::shared_ptr<ConfigAsset> ScriptableUpgradeItemConfigImpl::FromJson(const engine::Json& data,
                                                                       ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableUpgradeItemConfigImpl>();
    database.ReadValue(data, "_item", asset->_itemName);
    asset->_costs = SerializableItemBundle::ReadArray(data, "_costs", database);
    return asset;
}

}  // namespace Orvane::Internal
