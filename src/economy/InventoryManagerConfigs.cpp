/*
 * Reads the inventory's configuration assets from JSON and creates the inventory manager as a
 * service. FromJson resolves the item lists with the help of the catalogue; later
 * CreateInitializer hands the finished configuration to InventoryManager, whose Initialize runs
 * through the returned initializer.
 */
#include "economy/InventoryManagerConfigs.h"

#include "core/data/IDataManager.h"
#include "economy/IStoreManager.h"
#include "economy/InventoryManager.h"
#include "economy/ItemCatalogue.h"
#include "platform/core/Json.h"

namespace Orvane::Internal {

// The order is a contract with CreateInitializer, which picks the services by position: 0 is the
// data manager, 1 the store.
std::vector<const Type*> ScriptableInventoryManagerConfigImpl::DependentServices() const {
    return {&Type::Of<IDataManager>(), &Type::Of<IStoreManager>()};
}

std::shared_ptr<IServiceInitializer> ScriptableInventoryManagerConfigImpl::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    auto manager = std::make_shared<InventoryManager>(Dependency<IDataManager>(services, 0),
                                                      Dependency<IStoreManager>(services, 1), *this);
    // The lambda holds its own share of the manager, so it stays alive as long as the callback
    // does.
    return std::make_shared<ServiceInitializer>(manager, [manager] { return manager->Initialize(); });
}

std::shared_ptr<ConfigAsset> ScriptableInventoryManagerConfigImpl::FromJson(const engine::Json& data,
                                                                            ConfigAssetDatabase& database) {
    auto config = std::make_shared<ScriptableInventoryManagerConfigImpl>();
    // Held in a local because both ReadItems calls take only a raw pointer to it.
    auto catalogue = LoadCatalogue(data, database);
    config->_defaultEquippedItems = ReadItems<ScriptableInventoryItemConfig>(
        data, "_defaultEquippedItems", catalogue.get(), database, "inventory configuration");
    config->_items =
        ReadItems<ScriptableInventoryItemConfig>(data, "_items", catalogue.get(), database, "inventory configuration");
    return config;
}

ItemBundles ScriptableInventoryItemConfigImpl::Costs() const {
    if (!_cost) {
        return {};
    }
    // Shares ownership of the whole configuration while pointing at its _cost member, so the
    // bundle stays valid without a copy. The object must therefore itself be owned by a
    // shared_ptr.
    return {std::shared_ptr<const IItemBundle>(shared_from_this(), &*_cost)};
}

void ScriptableInventoryItemConfigImpl::Link(const ItemLinker& linker) {
    if (_cost) {
        // The text labels the link: id "hat" gives "item 'hat' cost".
        _cost->Link(linker, "item '" + _id + "' cost");
    }
}

std::shared_ptr<ConfigAsset> ScriptableInventoryItemConfigImpl::FromJson(const engine::Json& data,
                                                                         ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableInventoryItemConfigImpl>();
    database.ReadValue(data, "_id", asset->_id);
    database.ReadValue(data, "_category", asset->_category);
    database.ReadValue(data, "_name", asset->_name);
    database.ReadValue(data, "_description", asset->_description);
    // A missing or null "_cost" leaves the member unset, and Costs() then returns an empty list.
    if (auto cost = data.find("_cost"); cost != data.end() && !cost->is_null()) {
        asset->_cost = SerializableItemBundle::Read(*cost, database);
    }
    return asset;
}

}  // namespace Orvane::Internal
