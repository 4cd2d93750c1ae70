/*
 * Declares the data assets that configure the inventory service and its items. A manager asset is
 * read from JSON, lists the services it depends on and builds an initializer from their instances;
 * it keeps its items as shared pointers and answers them through the read-only item interface. An
 * item asset adds a category to what a store item has. Its cost bundle names another item by id,
 * and Link resolves that id once every item of the catalogue has its own.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/ServiceConfig.h"
#include "economy/IInventoryManager.h"
#include "economy/ScriptableItems.h"

namespace Orvane {

// An inventory item asset.
class ScriptableInventoryItemConfig : public ScriptableStoreItemConfig, public IInventoryItemConfig {};

namespace Internal {

// Configurations that provide IInventoryManager.
class ScriptableInventoryManagerConfig : public ScriptableServiceConfig {
public:
    // Answers the interface's type, the same key by which a dependent service lists what it needs,
    // so dependents never name the class behind it.
    [[nodiscard]] const Type& Service() const override { return Type::Of<IInventoryManager>(); }
};

// {"type": "ScriptableInventoryManagerConfigImpl", "_catalogue": "items",
//  "_defaultEquippedItems": [item id, ...], "_items": [item id, ...]}, built with the data store and
// the store, in that order.
class ScriptableInventoryManagerConfigImpl final : public ScriptableInventoryManagerConfig,
                                                   public IInventoryManagerConfig {
public:
    // The order of this list is the order in which CreateInitializer receives the instances, so
    // the two must change together.
    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    // Builds a new vector on each call, because a vector of asset pointers does not convert to one
    // of interface pointers, while each element does. The braces pick the iterator-range
    // constructor, as an iterator is no valid element. The copies share ownership, so the answer
    // outlives this configuration.
    [[nodiscard]] std::vector<std::shared_ptr<const IInventoryItemConfig>> DefaultEquippedItems() const override {
        return {_defaultEquippedItems.begin(), _defaultEquippedItems.end()};
    }
    [[nodiscard]] std::vector<std::shared_ptr<const IInventoryItemConfig>> Items() const override {
        return {_items.begin(), _items.end()};
    }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::vector<std::shared_ptr<ScriptableInventoryItemConfig>> _defaultEquippedItems;
    std::vector<std::shared_ptr<ScriptableInventoryItemConfig>> _items;
};

// {"type": "ScriptableInventoryItemConfigImpl", "_id", "_category", "_name", "_description",
//  "_cost": bundle}: at most one direct cost and no gains.
class ScriptableInventoryItemConfigImpl final : public ScriptableInventoryItemConfig,
                                                public std::enable_shared_from_this<ScriptableInventoryItemConfigImpl> {
public:
    [[nodiscard]] std::string Id() const override { return _id; }
    [[nodiscard]] std::string Category() const override { return _category; }
    [[nodiscard]] std::string Name() const override { return _name; }
    [[nodiscard]] std::string Description() const override { return _description; }
    [[nodiscard]] ItemBundles Costs() const override;
    [[nodiscard]] ItemBundles Gains() const override { return {}; }
    void Link(const ItemLinker& linker) override;

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _id;
    std::string _category;
    std::string _name;
    std::string _description;
    // Optional because a bundle without an item throws when its id is read; an unset value can
    // stand for a free item instead.
    std::optional<SerializableItemBundle> _cost;
};

}  // namespace Internal
}  // namespace Orvane
