#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "economy/IStoreItem.h"
#include "platform/core/Task.h"

namespace Orvane {

class IInventoryItem;

// An inventory item's description: a store item of one category.
class IInventoryItemConfig : public virtual IStoreItemConfig {
public:
    [[nodiscard]] virtual std::string Category() const = 0;
};

class IInventoryManagerConfig {
public:
    virtual ~IInventoryManagerConfig() = default;

    // The items equipped before the player chooses any, one per category.
    [[nodiscard]] virtual std::vector<std::shared_ptr<const IInventoryItemConfig>> DefaultEquippedItems() const = 0;
    [[nodiscard]] virtual std::vector<std::shared_ptr<const IInventoryItemConfig>> Items() const = 0;
};

// An item's ownership and equipping; it still hears balance changes as a StoreItemObserver.
// Register it through IStoreItem::AddObserver so it keeps its type.
struct InventoryItemObserver : StoreItemObserver {
    std::function<void()> OnOwnedChanged;
    std::function<void()> OnEquippedChanged;
};

struct InventoryManagerObserver {
    std::function<void(IInventoryItem& item)> OnItemOwnedChanged;
    std::function<void(IInventoryItem& item)> OnItemEquippedChanged;
};

// An item the player owns or not (its store balance is above 0) and of which one per category is
// equipped.
class IInventoryItem : public IStoreItem {
public:
    [[nodiscard]] virtual std::string Category() const = 0;
    [[nodiscard]] virtual bool IsOwned() const = 0;
    [[nodiscard]] virtual bool IsEquipped() const = 0;
    virtual PurchaseResult Equip() = 0;
};

// Owned items and the equipped item of each category ("inventory_manager_data"). Ownership lives
// in the store. Await Initialize() before anything else (the start-up does). Main thread only.
class IInventoryManager : public virtual IObserverManager<InventoryManagerObserver> {
public:
    using ServiceInterface = IInventoryManager;
    static constexpr std::string_view ServiceName = "Orvane.IInventoryManager";

    // Registers the items in the store and loads the record; every call awaits the same run.
    virtual engine::Task<> Initialize() = 0;
    // The item, or null; the inventory keeps it alive.
    [[nodiscard]] virtual std::shared_ptr<IInventoryItem> GetItem(std::string_view id) = 0;
    // The equipped item of the category, or null.
    [[nodiscard]] virtual std::shared_ptr<IInventoryItem> GetEquippedItem(std::string_view category) = 0;
    // The store balance of any id is above 0.
    [[nodiscard]] virtual bool IsOwned(std::string_view id) = 0;
    // Makes an owned item the equipped one of its category: saves, then tells the item that was
    // equipped before and then the new one (each item's observers before the inventory's).
    virtual PurchaseResult Equip(std::string_view id) = 0;
    // Buys one unit of an item that is not owned yet through the store.
    virtual PurchaseResult Purchase(std::string_view id) = 0;
};

}  // namespace Orvane
