/*
 * Wraps each configured upgrade in a store item and sells its levels through the store. The
 * constructor indexes the items under two ids, initialization hands them to the store, and lookups
 * and purchases then go through the index. Since levels are store balances, a successful purchase
 * is what raises a level, and observers are told afterwards.
 */
#include "economy/UpgradeManager.h"

#include "core/data/IDataManager.h"
#include "economy/IStoreManager.h"
#include "economy/UpgradeItem.h"

namespace Orvane {

UpgradeManager::UpgradeManager(std::shared_ptr<IDataManager> dataManager, std::shared_ptr<IStoreManager> storeManager,
                               const IUpgradeManagerConfig& config)
    : _dataManager(std::move(dataManager)), _storeManager(std::move(storeManager)) {
    for (auto& item : config.Items()) {
        if (item) {
            _storeItems.push_back(std::make_shared<Internal::UpgradeItem>(item, *this, *_storeManager));
        }
    }
    for (const auto& item : _storeItems) {
        _items[item->Id()] = item;
        _items[item->BaseId()] = item;
    }
}

UpgradeManager::~UpgradeManager() = default;

engine::Task<> UpgradeManager::Initialize() {
    if (!_initializer) {
        // The task is kept, so later calls get the same one and the items are not added to the
        // store again.
        _initializer.emplace(RunInitialize());
    }
    return *_initializer;
}

engine::Task<> UpgradeManager::RunInitialize() {
    co_await _dataManager->Initialize();
    co_await _storeManager->Initialize();
    // Items are added only after both services have finished initializing.
    for (const auto& item : _storeItems) {
        _storeManager->AddItem(item);
    }
}

std::shared_ptr<IUpgradeItem> UpgradeManager::GetItem(std::string_view id) {
    auto it = _items.find(id);
    return it == _items.end() ? nullptr : it->second;
}

int UpgradeManager::GetLevel(std::string_view id) {
    auto it = _items.find(id);
    // The balance is kept under the item's own id, so a base id is translated first; an unknown id
    // counts as level 0.
    return it == _items.end() ? 0 : _storeManager->GetBalance(it->second->Id());
}

PurchaseResult UpgradeManager::Upgrade(std::string_view id) {
    auto item = GetItem(id);
    if (!item) {
        return {false, "Item not exist"};
    }
    // Checked before the store is asked: with a maximum of 5, an item at level 5 is refused and
    // nothing is bought.
    if (item->Level() >= item->MaxLevel()) {
        return {false, "Item has maxed level"};
    }
    PurchaseResult result = _storeManager->Purchase(item->Id(), 1);
    if (result) {
        // Observers of the item hear first, then those of the manager. Unset callbacks are
        // skipped, and a failed purchase tells nobody.
        UpgradeItemExtensions::DispatchEvent(*item, [](const UpgradeItemObserver& observer) {
            if (observer.OnLevelChanged) {
                observer.OnLevelChanged();
            }
        });
        DispatchEvent([&item](const UpgradeManagerObserver& observer) {
            if (observer.OnItemLevelChanged) {
                observer.OnItemLevelChanged(*item);
            }
        });
    }
    return result;
}

}  // namespace Orvane
