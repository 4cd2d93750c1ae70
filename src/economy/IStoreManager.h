#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "economy/IStoreItem.h"
#include "platform/core/Task.h"

namespace Orvane {

// The store's designer data.
class IStoreManagerConfig {
public:
    virtual ~IStoreManagerConfig() = default;

    // The preference key of the balance record.
    [[nodiscard]] virtual std::string DataKey() const = 0;
    // The balances in force while no record has been saved.
    [[nodiscard]] virtual ItemBundles DefaultBalances() const = 0;
    [[nodiscard]] virtual std::vector<std::shared_ptr<const IStoreItemConfig>> Items() const = 0;
};

// The one place that counts things: every currency, pack, bundle, skin and upgrade level is an item
// with a 32-bit balance. Balances never leave the 32-bit range: changes saturate at its ends.
//
// Call Initialize() and await it before anything else (the start-up does); items of other services
// are added after it. Main thread only.
class IStoreManager : public virtual IObserverManager<StoreManagerObserver> {
public:
    using ServiceInterface = IStoreManager;
    static constexpr std::string_view ServiceName = "Orvane.IStoreManager";

    // Loads the balances and starts analytics; every call awaits the same run.
    virtual engine::Task<> Initialize() = 0;
    // Registers a further item (inventory and upgrade items). Throws "Item with ID <id> already
    // exists" when the id is taken; the store is then unchanged.
    virtual void AddItem(std::shared_ptr<IStoreItem> item) = 0;
    // The item with that id, or null; the store keeps it alive.
    [[nodiscard]] virtual std::shared_ptr<IStoreItem> GetItem(std::string_view id) = 0;
    // The gains of one unit, fully expanded, the item itself first; empty for an unknown id.
    // Throws on a chain that needs a 100th step ("Loop store item id=<id>") and on a bundle that
    // names no store item (KeyNotFoundException).
    [[nodiscard]] virtual ItemBundles GetAllGains(std::string_view id) = 0;
    // The costs of one unit, fully expanded per direct cost; empty for an unknown id. Throws like
    // GetAllGains.
    [[nodiscard]] virtual ItemBundles GetAllCosts(std::string_view id) = 0;
    // Buys amount units: pays the expanded costs, credits the expanded gains and saves once. A
    // refusal (unknown id, an amount below 1, a balance short of what the purchase takes) changes
    // nothing and sends nothing.
    virtual PurchaseResult Purchase(std::string_view id, std::int32_t amount) = 0;
    // The purchase test for one unit; changes nothing.
    [[nodiscard]] virtual PurchaseResult CanPurchase(std::string_view id) = 0;
    // The stored balance of any id, catalogue item or not; 0 when none is stored.
    [[nodiscard]] virtual std::int32_t GetBalance(std::string_view id) = 0;
    // Adds a signed amount to a store item's balance (saturating), notifies and saves; an id that
    // is not a store item is ignored.
    virtual void AddBalance(std::string_view id, std::int32_t amount) = 0;
};

}  // namespace Orvane
