/*
 * Presents one configured item as a live store item. Descriptive values come from the
 * configuration, ownership and equipping from the inventory manager, and expanded costs and gains
 * from the store manager. Observers are kept in the item's own registry.
 */
#pragma once

#include <memory>

#include "core/observers/ObserverManager.h"
#include "economy/IInventoryManager.h"

namespace Orvane {
class IStoreManager;
}

namespace Orvane::Internal {

// An item of the inventory. inventoryManager owns it; both managers outlive it.
class InventoryItem final : public IInventoryItem, public ObserverManager<StoreItemObserver> {
public:
    using IStoreItem::AddObserver;

    InventoryItem(std::shared_ptr<const IInventoryItemConfig> config, IInventoryManager& inventoryManager,
                  IStoreManager& storeManager);

    [[nodiscard]] std::string Id() const override { return _config->Id(); }
    [[nodiscard]] std::string Category() const override { return _config->Category(); }
    [[nodiscard]] std::string Name() const override { return _config->Name(); }
    [[nodiscard]] std::string Description() const override { return _config->Description(); }
    [[nodiscard]] ItemBundles Costs() const override { return _config->Costs(); }
    [[nodiscard]] ItemBundles Gains() const override { return _config->Gains(); }
    [[nodiscard]] bool IsOwned() const override;
    [[nodiscard]] bool IsEquipped() const override;
    // 1 when owned, else 0 (not the store balance).
    [[nodiscard]] std::int32_t Balance() const override { return IsOwned() ? 1 : 0; }
    // Goes through the inventory, not straight to the store, so that an owned item is refused and
    // the owned observers are told.
    PurchaseResult Purchase() override;
    PurchaseResult Equip() override;
    [[nodiscard]] ItemBundles GetAllCosts() const override;
    [[nodiscard]] ItemBundles GetAllGains() const override;

private:
    // Must not be null, since the getters dereference it unchecked.
    std::shared_ptr<const IInventoryItemConfig> _config;
    // A plain reference, because a shared pointer back to the owner would form a cycle.
    IInventoryManager& _inventoryManager;
    IStoreManager& _storeManager;
};

}  // namespace Orvane::Internal
