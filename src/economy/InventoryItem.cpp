/*
 * Forwards an inventory item's questions and actions to the two managers by id, so the item holds
 * no ownership or equipped state that could go stale.
 */
#include "economy/InventoryItem.h"

#include "economy/IStoreManager.h"

namespace Orvane::Internal {

InventoryItem::InventoryItem(std::shared_ptr<const IInventoryItemConfig> config, IInventoryManager& inventoryManager,
                             IStoreManager& storeManager)
    : _config(std::move(config)), _inventoryManager(inventoryManager), _storeManager(storeManager) {}

bool InventoryItem::IsOwned() const { return _inventoryManager.IsOwned(Id()); }

// Compares object identity: a null answer, as before the record is loaded, gives false.
bool InventoryItem::IsEquipped() const { return _inventoryManager.GetEquippedItem(Category()).get() == this; }

PurchaseResult InventoryItem::Purchase() { return _inventoryManager.Purchase(Id()); }

PurchaseResult InventoryItem::Equip() { return _inventoryManager.Equip(Id()); }

ItemBundles InventoryItem::GetAllCosts() const { return _storeManager.GetAllCosts(Id()); }

ItemBundles InventoryItem::GetAllGains() const { return _storeManager.GetAllGains(Id()); }

}  // namespace Orvane::Internal
