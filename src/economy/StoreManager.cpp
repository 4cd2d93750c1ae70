/*
 * Keeps a catalogue of items, expands their costs and gains into flat lists, and applies purchases
 * and balance changes to a record in memory that is then saved. Both constructors fill the
 * catalogue through Build. Initialize must complete before balances can be changed, because the
 * record does not exist until then. A purchase checks, expands, pays, grants and saves once, and
 * its balance changes go through the same private AddBalance as single ones. Amounts travel as
 * 64-bit totals and are narrowed where they reach a balance or a bundle.
 */
#include "economy/StoreManager.h"

#include <deque>
#include <unordered_map>

#include "core/data/IDataManager.h"
#include "core/schedule/TaskExtensions.h"
#include "core/services/Exceptions.h"
#include "economy/EconomyExceptions.h"
#include "economy/Saturating.h"
#include "economy/StoreItem.h"
#include "monetization/IAnalyticsManager.h"

namespace Orvane {

using Internal::Saturating;

namespace {

// The store waits this long for analytics at start-up; a late back end keeps queueing events.
constexpr float AnalyticsTimeOut = 1.0f;

// Keeps order and repeated ids, so that Build sees a default named twice and can refuse it.
std::vector<std::pair<std::string, std::int32_t>> ToPairs(const ItemBundles& bundles) {
    std::vector<std::pair<std::string, std::int32_t>> pairs;
    pairs.reserve(bundles.size());
    for (const auto& bundle : bundles) {
        pairs.emplace_back(bundle->Id(), bundle->Amount());
    }
    return pairs;
}

}  // namespace

StoreManager::StoreManager(std::shared_ptr<IAnalyticsManager> analyticsManager,
                           std::shared_ptr<IDataManager> dataManager, const IStoreManagerConfig& config)
    : _analyticsManager(std::move(analyticsManager)) {
    Build(config.Items(), ToPairs(config.DefaultBalances()), std::move(dataManager), config.DataKey());
}

StoreManager::StoreManager(std::shared_ptr<IAnalyticsManager> analyticsManager,
                           std::shared_ptr<IDataManager> dataManager, std::string dataKey,
                           std::vector<std::shared_ptr<const IStoreItemConfig>> itemConfigs,
                           std::vector<std::pair<std::string, std::int32_t>> defaultBalances)
    : _analyticsManager(std::move(analyticsManager)) {
    Build(std::move(itemConfigs), std::move(defaultBalances), std::move(dataManager), std::move(dataKey));
}

void StoreManager::Build(std::vector<std::shared_ptr<const IStoreItemConfig>> itemConfigs,
                         std::vector<std::pair<std::string, std::int32_t>> defaultBalances,
                         std::shared_ptr<IDataManager> dataManager, std::string dataKey) {
    Internal::BalanceMap defaults;
    for (const auto& [id, amount] : defaultBalances) {
        // Set would overwrite silently, so a repeated id has to be caught before it.
        if (defaults.Find(id)) {
            throw Exception("Duplicated default balance " + id);
        }
        defaults.Set(id, amount);
    }
    _data =
        std::make_unique<Internal::StoreManagerData>(std::move(dataManager), std::move(dataKey), std::move(defaults));
    for (auto& config : itemConfigs) {
        if (!config) {
            continue;
        }
        const std::string id = config->Id();
        if (_index.contains(id)) {
            throw Exception("Duplicated store item " + id);
        }
        // The index stores a position, taken before the push; it stays right because items are
        // only ever appended.
        _index.emplace(id, _items.size());
        // The item keeps a reference to this store, so the store must stay at its address while
        // its items are in use.
        _items.push_back(std::make_shared<Internal::StoreItem>(std::move(config), *this));
    }
}

engine::Task<> StoreManager::Initialize() {
    // The first call starts the work and later calls get the same task, so the record is loaded
    // once; another load would replace the balances in memory.
    if (!_initializer) {
        _initializer.emplace(RunInitialize());
    }
    return *_initializer;
}

// The record comes first, so balances are usable even while analytics is still starting. Without
// an analytics manager the store is ready as soon as the record is.
engine::Task<> StoreManager::RunInitialize() {
    co_await _data->Initialize();
    if (_analyticsManager) {
        // Bounded here as well, so an analytics start that never ends cannot hold the store back.
        co_await TaskExtensions::AddTimeOut(_analyticsManager->Initialize(AnalyticsTimeOut), AnalyticsTimeOut);
    }
}

void StoreManager::AddItem(std::shared_ptr<IStoreItem> item) {
    if (!item) {
        throw Exception("Cannot add a null store item");
    }
    const std::string id = item->Id();
    if (_index.contains(id)) {
        throw Exception("Item with ID " + id + " already exists");
    }
    _index.emplace(id, _items.size());
    _items.push_back(std::move(item));
}

IStoreItem* StoreManager::Find(std::string_view id) const {
    auto it = _index.find(id);
    return it == _index.end() ? nullptr : _items[it->second].get();
}

// For ids that must exist, such as those named in bundles: a wrong one ends the expansion with an
// exception instead of silently dropping a cost or gain.
IStoreItem& StoreManager::Require(std::string_view id) const {
    IStoreItem* item = Find(id);
    if (!item) {
        throw KeyNotFoundException(std::string(id));
    }
    return *item;
}

std::shared_ptr<IStoreItem> StoreManager::GetItem(std::string_view id) {
    auto it = _index.find(id);
    return it == _index.end() ? nullptr : _items[it->second];
}

ItemBundles StoreManager::GetAllGains(std::string_view id) {
    IStoreItem* item = Find(id);
    return item ? ToBundles(GetAllGains(*item, 1)) : ItemBundles{};
}

// Unlike the gains, which start with the item itself at amount 1, this list leaves the item out.
// An unknown id and an item without costs both give an empty list.
ItemBundles StoreManager::GetAllCosts(std::string_view id) {
    IStoreItem* item = Find(id);
    return item ? ToBundles(GetAllCosts(*item, 1)) : ItemBundles{};
}

PurchaseResult StoreManager::CanPurchase(std::string_view id) {
    Parts costs;
    return CanPurchase(id, 1, costs);
}

// costs is filled for Purchase, so that what is paid is the list that was checked. It is cleared
// first, which leaves it empty for an unknown item or an amount below 1.
PurchaseResult StoreManager::CanPurchase(std::string_view id, std::int32_t amount, Parts& costs) {
    costs.clear();
    IStoreItem* item = Find(id);
    if (!item) {
        return {false, "Item " + std::string(id) + " not exist"};
    }
    if (amount < 1) {
        return {false, "Invalid amount " + std::to_string(amount)};
    }
    costs = GetAllCosts(*item, amount);

    // What the purchase takes from each base item (one without costs of its own), summed over all
    // its bundles, so that two parts paying in the same currency cannot together take it below
    // zero. A cost item with costs of its own is a price: paying its costs is what counts, and its
    // own balance is not checked. A negative gain takes too.
    struct Taking {
        IStoreItem* item;
        std::int64_t amount;
        bool checked;
    };
    std::vector<Taking> takings;
    std::unordered_map<const IStoreItem*, std::size_t> positions;
    auto take = [&](IStoreItem* target, std::int64_t value, bool checked) {
        auto [it, added] = positions.try_emplace(target, takings.size());
        if (added) {
            takings.push_back({target, 0, false});
        }
        Taking& taking = takings[it->second];
        taking.amount = Saturating::Add(taking.amount, value);
        taking.checked = taking.checked || checked;
    };
    for (const Part& cost : costs) {
        take(cost.item, cost.amount, cost.item->Costs().empty());
    }
    for (const Part& gain : GetAllGains(*item, amount)) {
        if (gain.amount < 0) {
            take(gain.item, Saturating::Multiply(gain.amount, -1), true);
        }
    }
    // With 100 coins and two parts of 60 each, the total of 120 is refused although either part
    // alone would pass. A total of zero or less passes whatever the balance is, and the first
    // short item names the refusal.
    for (const Taking& taking : takings) {
        if (taking.checked && taking.amount > 0 && GetBalance(taking.item->Id()) < taking.amount) {
            return {false, "Not enough " + taking.item->Name()};
        }
    }
    return {true, {}};
}

PurchaseResult StoreManager::Purchase(std::string_view id, std::int32_t amount) {
    Parts costs;
    PurchaseResult result = CanPurchase(id, amount, costs);
    if (!result) {
        return result;
    }
    // Both expansions are finished before the first balance changes: an upgrade prices itself by
    // its current level, and an exception from an expansion then leaves the balances untouched.
    const Parts gains = GetAllGains(Require(id), amount);
    // What each bundle really changed, so that an unsaved purchase is taken back exactly.
    Parts applied;
    applied.reserve(costs.size() + gains.size());
    for (const Part& cost : costs) {
        applied.push_back({cost.item, AddBalance(*cost.item, Saturating::Multiply(cost.amount, -1), false)});
    }
    for (const Part& gain : gains) {
        applied.push_back({gain.item, AddBalance(*gain.item, gain.amount, false)});
    }
    if (_data->Save()) {
        return {true, {}};
    }
    // The stored record is still the one before the purchase: memory goes back to it.
    for (auto it = applied.rbegin(); it != applied.rend(); ++it) {
        // The field is 64 bits wide, so negating even the lowest 32-bit change does not overflow.
        AddBalance(*it->item, -it->amount, false);
    }
    return {false, "Purchase of " + std::string(id) + " could not be saved"};
}

std::int32_t StoreManager::GetBalance(std::string_view id) { return _data->GetItemBalance(id); }

void StoreManager::AddBalance(std::string_view id, std::int32_t amount) {
    if (IStoreItem* item = Find(id)) {
        AddBalance(*item, amount, true);
    }
}

// Memory changes first, so an observer that asks for the balance reads the new one. A balance of
// 2147483640 raised by 20 stops at 2147483647 and answers 7; taking back 7 restores the start,
// while taking back 20 would leave 2147483627.
std::int32_t StoreManager::AddBalance(IStoreItem& item, std::int64_t amount, bool save) {
    const std::string id = item.Id();
    const std::int32_t previous = GetBalance(id);
    const std::int32_t balance = Saturating::ToInt32(Saturating::Add(previous, amount));
    // What was really added: less than asked when the balance stopped at the end of its range.
    const std::int32_t added = Saturating::ToInt32(static_cast<std::int64_t>(balance) - previous);
    _data->SetItemBalance(id, balance);
    item.DispatchEvent([&](const StoreItemObserver& observer) {
        if (observer.OnBalanceChanged) {
            observer.OnBalanceChanged(balance, added);
        }
    });
    DispatchEvent([&](const StoreManagerObserver& observer) {
        if (observer.OnItemBalanceChanged) {
            observer.OnItemBalanceChanged(item, balance, added);
        }
    });
    if (save) {
        // A failure stays in memory and goes out with the next save; the data store logged it.
        (void)_data->Save();
    }
    if (_analyticsManager) {
        _analyticsManager->LogEvent("track_store", AnalyticsParameters{
                                                       {"store_result", std::string("add_balance")},
                                                       {"store_item_id", id},
                                                       {"store_item_amount", added},
                                                       {"store_item_balance", balance},
                                                   });
    }
    return added;
}

StoreManager::Parts StoreManager::GetAllGains(IStoreItem& item, std::int64_t amount) const {
    return GetAllItems(item, amount, &IStoreItem::Gains);
}

// For 2 units of an item costing 5 gems, the gems expansion starts at 2 x 5 = 10. A base item
// under two direct costs appears in two parts, which is why CanPurchase sums them.
StoreManager::Parts StoreManager::GetAllCosts(IStoreItem& item, std::int64_t amount) const {
    // One expansion per direct cost, not merged: each part starts with the cost item itself.
    Parts result;
    for (const auto& cost : item.Costs()) {
        Parts part = GetAllItems(Require(cost->Id()), Saturating::Multiply(amount, cost->Amount()), &IStoreItem::Costs);
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

// Walks breadth first from root, multiplying amounts along the way and summing them per item in
// the order first reached. With Gains and 2 units of a pack holding 3 chests of 10 coins each, the
// totals are pack 2, chest 6, coins 60.
StoreManager::Parts StoreManager::GetAllItems(IStoreItem& root, std::int64_t amount,
                                              ItemBundles (IStoreItem::*getter)() const) const {
    Parts totals;
    std::unordered_map<const IStoreItem*, std::size_t> positions;
    std::deque<Part> queue{{&root, amount}};
    int counter = 0;
    while (!queue.empty()) {
        // The limit counts queue entries, not depth: 99 are processed and a further one throws, so
        // a root with 99 direct bundles is already too wide. Without it a cycle would keep
        // refilling the queue and never end.
        if (counter == MaxExpansionSteps) {
            throw ArgumentException("Loop store item id=" + root.Id());
        }
        const Part next = queue.front();
        queue.pop_front();
        // An item reached by a second path adds to its existing total, and its bundles are
        // expanded again for the new amount only, so nothing is counted twice.
        auto [it, added] = positions.try_emplace(next.item, totals.size());
        if (added) {
            totals.push_back({next.item, 0});
        }
        totals[it->second].amount = Saturating::Add(totals[it->second].amount, next.amount);
        for (const auto& bundle : (next.item->*getter)()) {
            queue.push_back({&Require(bundle->Id()), Saturating::Multiply(next.amount, bundle->Amount())});
        }
        ++counter;
    }
    return totals;
}

// Totals are narrowed here, at the edge of the store, so one beyond 32 bits is capped instead of
// wrapped.
ItemBundles StoreManager::ToBundles(const Parts& parts) {
    ItemBundles bundles;
    bundles.reserve(parts.size());
    for (const Part& part : parts) {
        bundles.push_back(std::make_shared<const ItemBundle>(part.item->Id(), Saturating::ToInt32(part.amount)));
    }
    return bundles;
}

}  // namespace Orvane
