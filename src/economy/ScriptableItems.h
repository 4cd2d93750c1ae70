#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "economy/IStoreItem.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class ConfigAssetDatabase;
class ScriptableItem;

namespace Internal {

// Finds a catalogue item by id (null when none) and reports a fault in the designers' data.
struct ItemLinker {
    std::function<std::shared_ptr<ScriptableItem>(const std::string& id)> find;
    std::function<void(const std::string& message)> report;
};

}  // namespace Internal

// An item asset: the type that bundles, icon tables and upgrades refer to. Items refer to each other
// by id inside their catalogue (ScriptableItemCatalogue), which links them once all are loaded.
class ScriptableItem : public ConfigAsset, public virtual IItem {
public:
    // Resolves the item an asset takes its own id from (an upgrade's base item); the catalogue calls
    // it once, for the items whose Id() is empty until then.
    virtual void LinkIdentity(const Internal::ItemLinker& linker) { (void)linker; }
    // Resolves the item ids of the asset's bundles; the catalogue calls it once, after every item
    // has its id.
    virtual void Link(const Internal::ItemLinker& linker) { (void)linker; }
};

// A bundle asset of its own.
class ScriptableItemBundle : public ConfigAsset, public IItemBundle {};

// An item with its direct costs and gains for one unit: base of the store, inventory and upgrade
// item assets.
class ScriptableStoreItemConfig : public ScriptableItem, public virtual IStoreItemConfig {};

namespace Internal {

class ScriptableItemImpl final : public ScriptableItem {
public:
    [[nodiscard]] std::string Id() const override { return _id; }
    [[nodiscard]] std::string Name() const override { return _name; }
    [[nodiscard]] std::string Description() const override { return _description; }

    // {"type": "ScriptableItemImpl", "_id": ..., "_name": ..., "_description": ...}
    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _id;
    std::string _name;
    std::string _description;
};

// An item reference and an amount, embedded in other assets: {"_item": id, "_amount": n}. Reading
// Id() of a bundle whose item is unset or missing from the catalogue throws: the operation that
// reads it stops on the designers' fault.
class SerializableItemBundle final : public IItemBundle {
public:
    SerializableItemBundle() = default;
    SerializableItemBundle(std::shared_ptr<ScriptableItem> item, std::int32_t amount)
        : _item(std::move(item)), _amount(amount) {}

    [[nodiscard]] std::string Id() const override;
    [[nodiscard]] std::int32_t Amount() const override { return _amount; }

    // Reads {"_item": id, "_amount": n}; the id is resolved by Link.
    static SerializableItemBundle Read(const engine::Json& data, ConfigAssetDatabase& database);
    static std::vector<SerializableItemBundle> ReadArray(const engine::Json& data, std::string_view member,
                                                         ConfigAssetDatabase& database);
    // Resolves the item id; context says where the bundle sits, for the report of a missing item.
    void Link(const ItemLinker& linker, const std::string& context);

    [[nodiscard]] const std::string& ItemName() const { return _itemName; }

private:
    std::string _itemName;
    std::shared_ptr<ScriptableItem> _item;
    std::int32_t _amount = 0;
};

class ScriptableItemBundleImpl final : public ScriptableItemBundle {
public:
    [[nodiscard]] std::string Id() const override { return _bundle.Id(); }
    [[nodiscard]] std::int32_t Amount() const override { return _bundle.Amount(); }

    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);
    [[nodiscard]] SerializableItemBundle& Bundle() { return _bundle; }

private:
    SerializableItemBundle _bundle;
};

// Answers the bundles as the IItemBundle array that costs and gains are, each sharing its asset.
ItemBundles ShareBundles(const std::shared_ptr<const ConfigAsset>& owner,
                         const std::vector<SerializableItemBundle>& bundles);

class ScriptableStoreItemConfigImpl final : public ScriptableStoreItemConfig,
                                            public std::enable_shared_from_this<ScriptableStoreItemConfigImpl> {
public:
    [[nodiscard]] std::string Id() const override { return _id; }
    [[nodiscard]] std::string Name() const override { return _name; }
    [[nodiscard]] std::string Description() const override { return _description; }
    [[nodiscard]] ItemBundles Costs() const override { return ShareBundles(shared_from_this(), _costs); }
    [[nodiscard]] ItemBundles Gains() const override { return ShareBundles(shared_from_this(), _gains); }
    void Link(const ItemLinker& linker) override;

    // {"type": "ScriptableStoreItemConfigImpl", "_id", "_name", "_description", "_costs": [bundle],
    //  "_gains": [bundle]}
    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database);

private:
    std::string _id;
    std::string _name;
    std::string _description;
    std::vector<SerializableItemBundle> _costs;
    std::vector<SerializableItemBundle> _gains;
};

}  // namespace Internal
}  // namespace Orvane
