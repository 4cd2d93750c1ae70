/*
 * Ties one item's configuration to the store manager: each call is forwarded under the item's id,
 * a purchase is for one unit, and the manager must outlive this object.
 */
#include "economy/StoreItem.h"

#include "economy/IStoreManager.h"

namespace Orvane::Internal {

StoreItem::StoreItem(std::shared_ptr<const IStoreItemConfig> config, IStoreManager& manager)
    : _config(std::move(config)), _manager(manager) {}

std::int32_t StoreItem::Balance() const { return _manager.GetBalance(Id()); }

PurchaseResult StoreItem::Purchase() { return _manager.Purchase(Id(), 1); }

ItemBundles StoreItem::GetAllCosts() const { return _manager.GetAllCosts(Id()); }

ItemBundles StoreItem::GetAllGains() const { return _manager.GetAllGains(Id()); }

}  // namespace Orvane::Internal
