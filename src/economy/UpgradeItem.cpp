/*
 * Presents an upgrade as a store item whose price follows its level. The level is read from the
 * upgrade service at each call, both forms of purchase go to that service, and the expanded lists
 * come from the store by id.
 */
#include "economy/UpgradeItem.h"

#include "economy/IStoreManager.h"

namespace Orvane::Internal {

UpgradeItem::UpgradeItem(std::shared_ptr<const IUpgradeItemConfig> config, IUpgradeManager& upgradeManager,
                         IStoreManager& storeManager)
    : _config(std::move(config)), _upgradeManager(upgradeManager), _storeManager(storeManager) {}

std::int32_t UpgradeItem::Balance() const { return _upgradeManager.GetLevel(Id()); }

// One configured price per level, so the number of prices is the highest level.
std::int32_t UpgradeItem::MaxLevel() const { return static_cast<std::int32_t>(_config->Costs().size()); }

ItemBundles UpgradeItem::Costs() const {
    ItemBundles costs = _config->Costs();
    const std::int32_t level = Balance();
    if (costs.empty() || level >= static_cast<std::int32_t>(costs.size())) {
        return {};
    }
    // With three prices, level 0 takes the first and level 2 the last; level 3 has already
    // returned empty.
    return {costs[static_cast<std::size_t>(level < 0 ? 0 : level)]};
}

PurchaseResult UpgradeItem::Purchase() { return _upgradeManager.Upgrade(Id()); }

PurchaseResult UpgradeItem::Upgrade() { return _upgradeManager.Upgrade(Id()); }

ItemBundles UpgradeItem::GetAllCosts() const { return _storeManager.GetAllCosts(Id()); }

ItemBundles UpgradeItem::GetAllGains() const { return _storeManager.GetAllGains(Id()); }

}  // namespace Orvane::Internal
