#pragma once

#include <memory>

#include "core/observers/ObserverManager.h"
#include "economy/IUpgradeManager.h"

namespace Orvane {
class IStoreManager;
}

namespace Orvane::Internal {

// An upgrade of the upgrade service. upgradeManager owns it; both services outlive it.
class UpgradeItem final : public IUpgradeItem, public ObserverManager<StoreItemObserver> {
public:
    using IStoreItem::AddObserver;

    UpgradeItem(std::shared_ptr<const IUpgradeItemConfig> config, IUpgradeManager& upgradeManager,
                IStoreManager& storeManager);

    [[nodiscard]] std::string Id() const override { return _config->Id(); }
    [[nodiscard]] std::string BaseId() const override { return _config->BaseId(); }
    [[nodiscard]] std::string Name() const override { return _config->Name(); }
    [[nodiscard]] std::string Description() const override { return _config->Description(); }
    [[nodiscard]] ItemBundles Gains() const override { return _config->Gains(); }
    [[nodiscard]] std::int32_t Balance() const override;
    [[nodiscard]] std::int32_t Level() const override { return Balance(); }
    [[nodiscard]] std::int32_t MaxLevel() const override;
    // The price of the next level only: empty at or above the maximum. Below level 0 (a balance
    // lowered from outside) it is the first level's price, so the lookup never leaves the table.
    [[nodiscard]] ItemBundles Costs() const override;
    PurchaseResult Purchase() override;
    PurchaseResult Upgrade() override;
    [[nodiscard]] ItemBundles GetAllCosts() const override;
    [[nodiscard]] ItemBundles GetAllGains() const override;

private:
    std::shared_ptr<const IUpgradeItemConfig> _config;
    IUpgradeManager& _upgradeManager;
    IStoreManager& _storeManager;
};

}  // namespace Orvane::Internal
