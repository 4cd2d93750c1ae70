#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <utility>

#include "core/observers/ObserverManager.h"
#include "economy/IItem.h"
#include "economy/StoreObservers.h"

namespace Orvane {

// The designer's description of one store item: its direct costs and gains for one unit.
class IStoreItemConfig : public virtual IItem {
public:
    [[nodiscard]] virtual ItemBundles Costs() const = 0;
    [[nodiscard]] virtual ItemBundles Gains() const = 0;
};

// The answer of a refusable operation: success, or failure with its message.
struct PurchaseResult {
    bool success = false;
    std::string message;

    explicit operator bool() const { return success; }
};

// A store item with its balance. Each item keeps its own observer registry.
class IStoreItem : public virtual IItem, public virtual IObserverManager<StoreItemObserver> {
public:
    using IObserverManager<StoreItemObserver>::AddObserver;

    // Registers a record of a type derived from StoreItemObserver without slicing it, so that
    // the inventory's and the upgrades' typed dispatches find it.
    template <class TObserver>
    requires(std::derived_from<TObserver, StoreItemObserver> && !std::same_as<TObserver, StoreItemObserver>)
        [[nodiscard]] ObserverHandlePtr AddObserver(TObserver observer) {
        return AddObserver(
            std::shared_ptr<const StoreItemObserver>(std::make_shared<const TObserver>(std::move(observer))));
    }

    // The direct costs and gains of one unit.
    [[nodiscard]] virtual ItemBundles Costs() const = 0;
    [[nodiscard]] virtual ItemBundles Gains() const = 0;
    [[nodiscard]] virtual std::int32_t Balance() const = 0;
    // Buys one unit.
    virtual PurchaseResult Purchase() = 0;
    // The costs and gains of one unit, expanded through the store.
    [[nodiscard]] virtual ItemBundles GetAllCosts() const = 0;
    [[nodiscard]] virtual ItemBundles GetAllGains() const = 0;
};

}  // namespace Orvane
