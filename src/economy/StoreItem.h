#pragma once

#include <memory>

#include "core/observers/ObserverManager.h"
#include "economy/IStoreItem.h"

namespace Orvane {
class IStoreManager;
}

namespace Orvane::Internal {

// A catalogue item of the store: identity, costs and gains read from its configuration at each
// call, balance and purchases through the store. manager owns the item and outlives it.
class StoreItem final : public IStoreItem, public ObserverManager<StoreItemObserver> {
public:
    using IStoreItem::AddObserver;

    StoreItem(std::shared_ptr<const IStoreItemConfig> config, IStoreManager& manager);

    [[nodiscard]] std::string Id() const override { return _config->Id(); }
    [[nodiscard]] std::string Name() const override { return _config->Name(); }
    [[nodiscard]] std::string Description() const override { return _config->Description(); }
    [[nodiscard]] ItemBundles Costs() const override { return _config->Costs(); }
    [[nodiscard]] ItemBundles Gains() const override { return _config->Gains(); }
    [[nodiscard]] std::int32_t Balance() const override;
    PurchaseResult Purchase() override;
    [[nodiscard]] ItemBundles GetAllCosts() const override;
    [[nodiscard]] ItemBundles GetAllGains() const override;

private:
    std::shared_ptr<const IStoreItemConfig> _config;
    IStoreManager& _manager;
};

}  // namespace Orvane::Internal
