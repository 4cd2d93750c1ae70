/*
 * Reads items and bundles from JSON, links bundles to their items and hands out costs and gains as
 * pointers into the assets that own them. Reading keeps only the id of a bundle's item, since that
 * item may not be loaded yet; Link later turns the id into a pointer. Until then, and for good
 * when the id names no item, a bundle's Id() throws, while its amount can still be read.
 */
#include "economy/ScriptableItems.h"

#include "core/config/ConfigAssetDatabase.h"
#include "core/services/Exceptions.h"
#include "platform/core/Json.h"

namespace Orvane::Internal {

std::shared_ptr<ConfigAsset> ScriptableItemImpl::FromJson(const engine::Json& data, ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableItemImpl>();
    database.ReadValue(data, "_id", asset->_id);
    database.ReadValue(data, "_name", asset->_name);
    database.ReadValue(data, "_description", asset->_description);
    return asset;
}

std::string SerializableItemBundle::Id() const {
    // A bundle that was read but not linked yet throws the second message too: with _itemName
    // "gem" it says "Item bundle names the missing item gem", even if the catalogue has a gem.
    if (!_item) {
        throw Exception(_itemName.empty() ? std::string("Item bundle has no item")
                                          : "Item bundle names the missing item " + _itemName);
    }
    return _item->Id();
}

SerializableItemBundle SerializableItemBundle::Read(const engine::Json& data, ConfigAssetDatabase& database) {
    SerializableItemBundle bundle;
    if (!data.is_object()) {
        database.Error("Item bundle is not an object: " + engine::JsonExcerpt(data));
        return bundle;
    }
    database.ReadValue(data, "_item", bundle._itemName);
    database.ReadValue(data, "_amount", bundle._amount);
    return bundle;
}

std::vector<SerializableItemBundle> SerializableItemBundle::ReadArray(const engine::Json& data, std::string_view member,
                                                                      ConfigAssetDatabase& database) {
    std::vector<SerializableItemBundle> bundles;
    auto it = data.find(std::string(member));
    // An absent or null member means no bundles and is not reported, unlike a member of another
    // kind.
    if (it == data.end() || it->is_null()) {
        return bundles;
    }
    if (!it->is_array()) {
        database.Error("Config value '" + std::string(member) + "' is not an array of bundles");
        return bundles;
    }
    for (const auto& entry : *it) {
        // A malformed entry still takes its place, as a bundle with no item and amount 0. This
        // keeps indices equal to positions in the JSON: in [bundle, 5, bundle] the fault is later
        // reported for index 1.
        bundles.push_back(Read(entry, database));
    }
    return bundles;
}

void SerializableItemBundle::Link(const ItemLinker& linker, const std::string& context) {
    if (_itemName.empty()) {
        linker.report(context + " has no item");
        return;
    }
    _item = linker.find(_itemName);
    if (!_item) {
        linker.report(context + " names the missing item '" + _itemName + "'");
    }
}

std::shared_ptr<ConfigAsset> ScriptableItemBundleImpl::FromJson(const engine::Json& data,
                                                                ConfigAssetDatabase& database) {
    auto asset = std::make_shared<ScriptableItemBundleImpl>();
    // The bundle stays unlinked here. The catalogue's linking covers items only, and a bundle
    // asset is not one, so it has to be linked through Bundle() before Id() can be read.
    asset->_bundle = SerializableItemBundle::Read(data, database);
    return asset;
}

// The answers point into the vector's storage, so the vector must be a member of the owner and
// must not be resized or replaced while an answer is in use. Linking a bundle in place is fine:
// holders then see its item.
ItemBundles ShareBundles(const std::shared_ptr<const ConfigAsset>& owner,
                         const std::vector<SerializableItemBundle>& bundles) {
    ItemBundles shared;
    shared.reserve(bundles.size());
    for (const auto& bundle : bundles) {
        // Aliases the asset's own bundle: no copy, and the asset stays alive as long as the bundle.
        shared.push_back(std::shared_ptr<const IItemBundle>(owner, &bundle));
    }
    return shared;
}

void ScriptableStoreItemConfigImpl::Link(const ItemLinker& linker) {
    // Indices in the reports count from 0: a fault in the second cost of "sword" reads "item
    // 'sword' cost 1".
    for (std::size_t i = 0; i < _costs.size(); ++i) {
        _costs[i].Link(linker, "item '" + _id + "' cost " + std::to_string(i));
    }
    for (std::size_t i = 0; i < _gains.size(); ++i) {
        _gains[i].Link(linker, "item '" + _id + "' gain " + std::to_string(i));
    }
}

std::shared_ptr<ConfigAsset> ScriptableStoreItemConfigImpl::FromJson(const engine::Json& data,
                                                                     ConfigAssetDatabase& database) {
    // Costs and Gains call shared_from_this, which throws unless a shared_ptr owns the asset.
    auto asset = std::make_shared<ScriptableStoreItemConfigImpl>();
    database.ReadValue(data, "_id", asset->_id);
    database.ReadValue(data, "_name", asset->_name);
    database.ReadValue(data, "_description", asset->_description);
    asset->_costs = SerializableItemBundle::ReadArray(data, "_costs", database);
    asset->_gains = SerializableItemBundle::ReadArray(data, "_gains", database);
    return asset;
}

}  // namespace Orvane::Internal
