/*
 * Reads the store's designer data and builds the store from it. FromJson loads the catalogue
 * before anything that names items, because the items for sale and the default balances are both
 * given by id and resolved there. Without a catalogue the configuration is still answered, with no
 * items and with unlinked balances, which DefaultBalances then leaves out. CreateInitializer makes
 * the store manager from this configuration and its two services.
 */
#include "economy/ScriptableStoreManagerConfig.h"

#include <algorithm>

#include "core/data/IDataManager.h"
#include "economy/ItemCatalogue.h"
#include "economy/StoreManager.h"
#include "monetization/IAnalyticsManager.h"

namespace Orvane::Internal {

std::vector<const Type*> ScriptableStoreManagerConfig::DependentServices() const {
    // The positions match the indices 0 and 1 that CreateInitializer passes to Dependency; change
    // both together.
    return {&Type::Of<IAnalyticsManager>(), &Type::Of<IDataManager>()};
}

std::shared_ptr<IServiceInitializer> ScriptableStoreManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    auto manager = std::make_shared<StoreManager>(Dependency<IAnalyticsManager>(services, 0),
                                                  Dependency<IDataManager>(services, 1), *this);
    // The lambda holds a share of the manager, so it is still alive when the initializer calls it.
    return std::make_shared<ServiceInitializer>(manager, [manager] { return manager->Initialize(); });
}

ItemBundles ScriptableStoreManagerConfig::DefaultBalances() const {
    ItemBundles bundles;
    for (const auto& bundle : _defaultBalances) {
        // Id() throws for a bundle without an item. Catching inside the loop drops that bundle
        // alone: with the second of three unlinked, the first and third are still answered.
        try {
            bundles.push_back(std::make_shared<const ItemBundle>(bundle.Id(), bundle.Amount()));
        } catch (const std::exception&) {
            // Reported when the configuration was loaded.
        }
    }
    return bundles;
}

std::vector<std::shared_ptr<const IStoreItemConfig>> ScriptableStoreManagerConfig::Items() const {
    return {_items.begin(), _items.end()};
}

void ScriptableStoreManagerConfig::SortItems() {
    std::vector<std::shared_ptr<ScriptableStoreItemConfig>> unique;
    for (auto& item : _items) {
        // Compares pointers, not ids, so two assets with the same id both stay. Moving an item out
        // leaves a null in _items, which is replaced as a whole below.
        if (item && std::find(unique.begin(), unique.end(), item) == unique.end()) {
            unique.push_back(std::move(item));
        }
    }
    // Ids compare as plain text, so "item10" comes before "item2"; items with equal ids keep their
    // order.
    std::stable_sort(unique.begin(), unique.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    _items = std::move(unique);
}

std::shared_ptr<ConfigAsset> ScriptableStoreManagerConfig::FromJson(const engine::Json& data,
                                                                    ConfigAssetDatabase& database) {
    auto config = std::make_shared<ScriptableStoreManagerConfig>();
    database.ReadValue(data, "_dataKey", config->_dataKey);
    auto catalogue = LoadCatalogue(data, database);
    config->_items =
        ReadItems<ScriptableStoreItemConfig>(data, "_items", catalogue.get(), database, "store configuration");
    config->_defaultBalances = SerializableItemBundle::ReadArray(data, "_defaultBalances", database);
    if (catalogue) {
        // Both functions refer to the local catalogue pointer, so the linker is good only within
        // this block.
        const ItemLinker linker{[&catalogue](const std::string& id) { return catalogue->Find(id); },
                                [&catalogue](const std::string& message) { catalogue->Report(message); }};
        for (std::size_t i = 0; i < config->_defaultBalances.size(); ++i) {
            config->_defaultBalances[i].Link(linker, "store configuration default balance " + std::to_string(i));
        }
    }
    return config;
}

}  // namespace Orvane::Internal
