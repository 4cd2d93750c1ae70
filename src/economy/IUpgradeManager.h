#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "economy/IStoreItem.h"
#include "platform/core/Task.h"

namespace Orvane {

class IUpgradeItem;

// An upgrade's description: Costs() are the per-level prices, entry i buying level i + 1.
class IUpgradeItemConfig : public virtual IStoreItemConfig {
public:
    // The id of the item the upgrade is for; the upgrade can be asked for by it.
    [[nodiscard]] virtual std::string BaseId() const = 0;
};

class IUpgradeManagerConfig {
public:
    virtual ~IUpgradeManagerConfig() = default;

    [[nodiscard]] virtual std::vector<std::shared_ptr<const IUpgradeItemConfig>> Items() const = 0;
};

// An upgrade's level changes; it still hears balance changes as a StoreItemObserver. Register it
// through IStoreItem::AddObserver so it keeps its type.
struct UpgradeItemObserver : StoreItemObserver {
    std::function<void()> OnLevelChanged;
};

struct UpgradeManagerObserver {
    std::function<void(IUpgradeItem& item)> OnItemLevelChanged;
};

// A store item with levels: its level is its store balance, from 0 to MaxLevel.
class IUpgradeItem : public IStoreItem {
public:
    [[nodiscard]] virtual std::string BaseId() const = 0;
    [[nodiscard]] virtual std::int32_t Level() const = 0;
    // The number of per-level prices.
    [[nodiscard]] virtual std::int32_t MaxLevel() const = 0;
    virtual PurchaseResult Upgrade() = 0;
};

// Upgradable items and their levels. An item's level is its balance in the store; items can be
// asked for by their own id or by the id of the item they upgrade. Main thread only.
class IUpgradeManager : public virtual IObserverManager<UpgradeManagerObserver> {
public:
    using ServiceInterface = IUpgradeManager;
    static constexpr std::string_view ServiceName = "Orvane.IUpgradeManager";

    // Registers the items in the store; every call awaits the same run.
    virtual engine::Task<> Initialize() = 0;
    // The item by its id or base id, or null; the service keeps it alive.
    [[nodiscard]] virtual std::shared_ptr<IUpgradeItem> GetItem(std::string_view id) = 0;
    // The level of the upgradable item id; 0 when id names no upgradable item. Never fails.
    [[nodiscard]] virtual int GetLevel(std::string_view id) = 0;
    // Buys the next level of the item (by id or base id) through the store.
    virtual PurchaseResult Upgrade(std::string_view id) = 0;
};

struct UpgradeManagerExtensions {
    // The item's MaxLevel, 0 when there is no such item.
    [[nodiscard]] static std::int32_t GetMaxLevel(IUpgradeManager& manager, std::string_view id) {
        auto item = manager.GetItem(id);
        return item ? item->MaxLevel() : 0;
    }
};

struct UpgradeItemExtensions {
    // Runs action on the item's registered UpgradeItemObservers, in registration order.
    static void DispatchEvent(IUpgradeItem& item, const std::function<void(const UpgradeItemObserver&)>& action) {
        item.DispatchEvent([&action](const StoreItemObserver& observer) {
            if (const auto* upgrade = dynamic_cast<const UpgradeItemObserver*>(&observer)) {
                action(*upgrade);
            }
        });
    }
};

}  // namespace Orvane
