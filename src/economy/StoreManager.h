#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManagerData.h"

namespace Orvane {

class IAnalyticsManager;
class IDataManager;

// The store of the game. Balance changes notify first (the item's observers, then the store's) and
// save after; a purchase saves once after all its changes; every changed item sends one
// "track_store" event. A purchase whose record cannot be saved is taken back (observers and
// analytics hear each change undone, newest first) and answered as a failure, so the player is
// never told of a purchase the next start would not know. A plain AddBalance whose save fails
// stays in memory and is written with the next save.
class StoreManager final : public IStoreManager, public ObserverManager<StoreManagerObserver> {
public:
    using ObserverManager<StoreManagerObserver>::AddObserver;

    // Throws "Duplicated default balance <id>" or "Duplicated store item <id>" on a catalogue that
    // names an id twice.
    StoreManager(std::shared_ptr<IAnalyticsManager> analyticsManager, std::shared_ptr<IDataManager> dataManager,
                 const IStoreManagerConfig& config);
    // A catalogue built in code.
    StoreManager(std::shared_ptr<IAnalyticsManager> analyticsManager, std::shared_ptr<IDataManager> dataManager,
                 std::string dataKey, std::vector<std::shared_ptr<const IStoreItemConfig>> itemConfigs,
                 std::vector<std::pair<std::string, std::int32_t>> defaultBalances);

    engine::Task<> Initialize() override;
    void AddItem(std::shared_ptr<IStoreItem> item) override;
    [[nodiscard]] std::shared_ptr<IStoreItem> GetItem(std::string_view id) override;
    [[nodiscard]] ItemBundles GetAllGains(std::string_view id) override;
    [[nodiscard]] ItemBundles GetAllCosts(std::string_view id) override;
    PurchaseResult Purchase(std::string_view id, std::int32_t amount) override;
    [[nodiscard]] PurchaseResult CanPurchase(std::string_view id) override;
    [[nodiscard]] std::int32_t GetBalance(std::string_view id) override;
    void AddBalance(std::string_view id, std::int32_t amount) override;

    // Expansions take at most this many steps; a chain needing more is taken for a loop.
    static constexpr int MaxExpansionSteps = 99;

private:
    // An expansion entry: the item and its total, kept wide until it leaves the store.
    struct Part {
        IStoreItem* item;
        std::int64_t amount;
    };
    using Parts = std::vector<Part>;

    void Build(std::vector<std::shared_ptr<const IStoreItemConfig>> itemConfigs,
               std::vector<std::pair<std::string, std::int32_t>> defaultBalances,
               std::shared_ptr<IDataManager> dataManager, std::string dataKey);
    engine::Task<> RunInitialize();
    IStoreItem* Find(std::string_view id) const;
    IStoreItem& Require(std::string_view id) const;
    // Answers what was really added (less than asked where the balance stops at its range).
    std::int32_t AddBalance(IStoreItem& item, std::int64_t amount, bool save);
    PurchaseResult CanPurchase(std::string_view id, std::int32_t amount, Parts& costs);
    Parts GetAllGains(IStoreItem& item, std::int64_t amount) const;
    Parts GetAllCosts(IStoreItem& item, std::int64_t amount) const;
    Parts GetAllItems(IStoreItem& root, std::int64_t amount, ItemBundles (IStoreItem::*getter)() const) const;
    static ItemBundles ToBundles(const Parts& parts);

    std::shared_ptr<IAnalyticsManager> _analyticsManager;
    std::unique_ptr<IStoreManagerData> _data;
    std::vector<std::shared_ptr<IStoreItem>> _items;  // insertion order
    std::map<std::string, std::size_t, std::less<>> _index;
    std::optional<engine::Task<>> _initializer;
};

}  // namespace Orvane
