/*
 * Supplies fake store, inventory and upgrade items and an icon configuration to the view tests.
 * The items share one template that holds the common data and a single observer list; the
 * inventory and upgrade items send their own events through that list to observers of the matching
 * type. Setters store the value before they announce it, so an observer that reads the item back
 * sees the new state. Fields written directly, such as `costs`, announce nothing, so set them
 * before handing over the item or before calling a setter.
 */
#pragma once

// Items whose state the tests set by hand; each change reaches the item's observers as the
// economy services announce it.

#include <memory>
#include <string>
#include <vector>

#include "economy/IInventoryManager.h"
#include "economy/IUpgradeManager.h"
#include "economy/ItemIconConfigs.h"
#include "economy/views/IItemView.h"
#include "economy/views/ItemViewConfig.h"
#include "platform/render/Sprite.h"

namespace ItemViewTesting {

// Whatever the item interface, observers are held as StoreItemObserver. Derived observers
// therefore have to be recognised when an event is sent.
template <class Interface>
class FakeItemBase : public Interface, public Orvane::ObserverManager<Orvane::StoreItemObserver> {
public:
    explicit FakeItemBase(std::string id, std::string name = {}) : id(std::move(id)), name(std::move(name)) {}

    void SetBalance(std::int32_t value) {
        // Taken before the balance is overwritten: going from 100 to 250 reports 250 and a change
        // of 150. Setting the same value again still notifies, with a change of 0.
        const std::int32_t amount = value - balance;
        balance = value;
        this->DispatchEvent([&](const Orvane::StoreItemObserver& o) {
            // An observer may leave callbacks unset, and calling an empty std::function would
            // throw.
            if (o.OnBalanceChanged) o.OnBalanceChanged(value, amount);
        });
    }

    [[nodiscard]] std::string Id() const override { return id; }
    [[nodiscard]] std::string Name() const override { return name; }
    [[nodiscard]] std::string Description() const override { return {}; }
    [[nodiscard]] Orvane::ItemBundles Costs() const override { return costs; }
    [[nodiscard]] Orvane::ItemBundles Gains() const override { return gains; }
    [[nodiscard]] std::int32_t Balance() const override { return balance; }
    // A fixed answer that changes neither balance nor ownership; tests change those through the
    // setters.
    Orvane::PurchaseResult Purchase() override { return {true, {}}; }
    [[nodiscard]] Orvane::ItemBundles GetAllCosts() const override { return allCosts; }
    // Shares `gains` with Gains(), whereas the total costs have a field of their own. A test that
    // sets only `costs` leaves GetAllCosts() empty.
    [[nodiscard]] Orvane::ItemBundles GetAllGains() const override { return gains; }

    std::string id;
    std::string name;
    std::int32_t balance = 0;
    Orvane::ItemBundles costs, gains, allCosts;
};

using FakeStoreItem = FakeItemBase<Orvane::IStoreItem>;

class FakeInventoryItem final : public FakeItemBase<Orvane::IInventoryItem> {
public:
    using FakeItemBase::FakeItemBase;
    // Notifies on every call, even when the value stays the same. Ownership and equipment are
    // independent here: neither setter touches the other flag.
    void SetOwned(bool value) {
        owned = value;
        Notify([](const Orvane::InventoryItemObserver& o) { return o.OnOwnedChanged; });
    }
    void SetEquipped(bool value) {
        equipped = value;
        Notify([](const Orvane::InventoryItemObserver& o) { return o.OnEquippedChanged; });
    }
    [[nodiscard]] std::string Category() const override { return "hero"; }
    [[nodiscard]] bool IsOwned() const override { return owned; }
    [[nodiscard]] bool IsEquipped() const override { return equipped; }
    Orvane::PurchaseResult Equip() override { return {true, {}}; }

    bool owned = false;
    bool equipped = false;

private:
    // `pick` chooses which callback to run. The pointer cast gives null for observers that are not
    // inventory observers, so these are passed over, as are those with the chosen callback unset.
    template <class Pick>
    void Notify(Pick pick) {
        DispatchEvent([&](const Orvane::StoreItemObserver& o) {
            if (const auto* typed = dynamic_cast<const Orvane::InventoryItemObserver*>(&o); typed && pick(*typed)) {
                pick (*typed)();
            }
        });
    }
};

class FakeUpgradeItem final : public FakeItemBase<Orvane::IUpgradeItem> {
public:
    // The base class is initialised first, so it reads the parameter `base` before the member
    // takes it by move. "upgrade_hp" gives the id "upgrade_hp_upgrade", while BaseId() keeps the
    // short form.
    FakeUpgradeItem(std::string base, int level, int maxLevel)
        : FakeItemBase(base + "_upgrade"), base(std::move(base)), level(level), maxLevel(maxLevel) {}
    void SetLevel(int value) {
        // Stored as given, without a check against `maxLevel`.
        level = value;
        Orvane::UpgradeItemExtensions::DispatchEvent(*this, [](const Orvane::UpgradeItemObserver& o) {
            if (o.OnLevelChanged) o.OnLevelChanged();
        });
    }
    [[nodiscard]] std::string BaseId() const override { return base; }
    [[nodiscard]] std::int32_t Level() const override { return level; }
    [[nodiscard]] std::int32_t MaxLevel() const override { return maxLevel; }
    Orvane::PurchaseResult Upgrade() override { return {true, {}}; }

    std::string base;
    int level;
    int maxLevel;
};

// The view configuration over an icon table whose icons are named after their item ids.
inline std::shared_ptr<Orvane::IItemViewConfig> Icons(const std::vector<std::string>& ids) {
    // The smallest item an icon entry can refer to, with its id doubling as its name.
    struct NamedItem final : Orvane::ScriptableItem {
        explicit NamedItem(std::string id) : id(std::move(id)) {}
        [[nodiscard]] std::string Id() const override { return id; }
        [[nodiscard]] std::string Name() const override { return id; }
        [[nodiscard]] std::string Description() const override { return {}; }
        std::string id;
    };
    std::vector<Orvane::Internal::ScriptableItemIconConfigImpl::Entry> entries;
    for (const auto& id : ids) {
        engine::Sprite sprite;
        // Lets a test tell from the sprite's name which icon was drawn.
        sprite.name = id;
        // Only the listed ids get an entry, so a test can leave one out to check how a missing
        // icon is handled.
        entries.push_back({std::make_shared<NamedItem>(id), sprite});
    }
    return std::make_shared<Orvane::Internal::ScriptableItemViewConfigImpl>(
        std::make_shared<Orvane::Internal::ScriptableItemIconConfigImpl>(std::move(entries)));
}

}  // namespace ItemViewTesting
