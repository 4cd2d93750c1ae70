/*
 * Keeps the equipped item of each category and leaves ownership to the store's balances. The
 * constructor builds the items and the default equipment from the configuration; RunInitialize
 * then adds the items to the store and loads the saved record into _data. Until that last step
 * GetEquippedItem answers null and Equip refuses. Equip and Purchase change state first and notify
 * observers afterwards, so callbacks see the new state.
 */
#include "economy/InventoryManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/IDataManager.h"
#include "core/observers/ObserverManagerExtensions.h"
#include "core/services/Exceptions.h"
#include "economy/IStoreManager.h"
#include "economy/InventoryItem.h"
#include "platform/core/Json.h"

namespace Orvane {

// The returned pointer leads into the vector, so a Set that adds a category may invalidate it.
const std::string* InventoryManager::EquippedMap::Find(std::string_view category) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [category](const auto& e) { return e.first == category; });
    return it == _entries.end() ? nullptr : &it->second;
}

// Replaces an existing entry in place: with skin=a, hat=b, setting skin to c gives skin=c, hat=b.
void InventoryManager::EquippedMap::Set(std::string_view category, std::string id) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [category](const auto& e) { return e.first == category; });
    if (it != _entries.end()) {
        it->second = std::move(id);
    } else {
        _entries.emplace_back(std::string(category), std::move(id));
    }
}

void to_json(engine::Json& json, const InventoryManager::Data& data) {
    engine::Json equipped = engine::Json::object();
    for (const auto& [category, id] : data.EquippedItems.Entries()) {
        equipped[category] = id;
    }
    json = engine::Json::object();
    json["equipped_items"] = std::move(equipped);
}

void from_json(const engine::Json& json, InventoryManager::Data& data) {
    if (!json.is_object()) {
        throw std::invalid_argument("the inventory record is not an object");
    }
    // Clears old content first, so a record without "equipped_items" yields an empty map; the
    // configured defaults are not merged in here.
    data = {};
    auto equipped = json.find("equipped_items");
    if (equipped == json.end() || equipped->is_null()) {
        return;
    }
    if (!equipped->is_object()) {
        throw std::invalid_argument("\"equipped_items\" is not an object");
    }
    for (const auto& [category, id] : equipped->items()) {
        data.EquippedItems.Set(category, id.get<std::string>());  // throws on a non-string
    }
}

// Null configuration entries are skipped. The config reference is used only during construction;
// the items share ownership of their own descriptions.
InventoryManager::InventoryManager(std::shared_ptr<IDataManager> dataManager,
                                   std::shared_ptr<IStoreManager> storeManager, const IInventoryManagerConfig& config)
    : _dataManager(std::move(dataManager)), _storeManager(std::move(storeManager)) {
    for (const auto& item : config.DefaultEquippedItems()) {
        if (!item) {
            continue;
        }
        const std::string category = item->Category();
        if (_defaultEquippedItems.Find(category)) {
            throw Exception("Duplicated default equipped category " + category);
        }
        _defaultEquippedItems.Set(category, item->Id());
    }
    for (auto& item : config.Items()) {
        if (!item) {
            continue;
        }
        const std::string id = item->Id();
        if (_index.contains(id)) {
            throw Exception("Duplicated inventory item " + id);
        }
        // The index stores the position the item is about to take, so this must run before
        // push_back: the first item gets 0, the second 1.
        _index.emplace(id, _items.size());
        _items.push_back(std::make_shared<Internal::InventoryItem>(item, *this, *_storeManager));
    }
}

InventoryManager::~InventoryManager() = default;

engine::Task<> InventoryManager::Initialize() {
    // The task is kept, so repeated calls do not add the items to the store a second time.
    if (!_initializer) {
        _initializer.emplace(RunInitialize());
    }
    return *_initializer;
}

engine::Task<> InventoryManager::RunInitialize() {
    // Both managers must be ready first: the store accepts further items only after its own
    // initialisation.
    co_await _dataManager->Initialize();
    co_await _storeManager->Initialize();
    for (const auto& item : _items) {
        // Throws when the store already has the id, which ends the run with _data still null.
        _storeManager->AddItem(item);
    }
    // The configured defaults serve as the fallback handed to the data manager for the record.
    Data fallback;
    fallback.EquippedItems = _defaultEquippedItems;
    _data = std::make_unique<Data>(_dataManager->Get(DataKey, std::move(fallback)));
}

std::shared_ptr<IInventoryItem> InventoryManager::GetItem(std::string_view id) {
    auto it = _index.find(id);
    return it == _index.end() ? nullptr : _items[it->second];
}

// Also null when the record names an id that is no longer among the configured items.
std::shared_ptr<IInventoryItem> InventoryManager::GetEquippedItem(std::string_view category) {
    if (!_data) {
        return nullptr;
    }
    const std::string* id = _data->EquippedItems.Find(category);
    return id ? GetItem(*id) : nullptr;
}

bool InventoryManager::IsOwned(std::string_view id) { return _storeManager->GetBalance(id) > 0; }

// The empty checks matter because calling an unset std::function throws.
void InventoryManager::NotifyEquipped(IInventoryItem& item) {
    ObserverManagerExtensions::DispatchEvent<InventoryItemObserver>(item, [](const InventoryItemObserver& observer) {
        if (observer.OnEquippedChanged) {
            observer.OnEquippedChanged();
        }
    });
    DispatchEvent([&item](const InventoryManagerObserver& observer) {
        if (observer.OnItemEquippedChanged) {
            observer.OnItemEquippedChanged(item);
        }
    });
}

// Ownership is tested first, so an unknown id with no balance reports "Item not owned". "Item not
// exist" is left for ids with a store balance but no inventory item, such as a currency.
PurchaseResult InventoryManager::Equip(std::string_view id) {
    if (!IsOwned(id)) {
        return {false, "Item not owned"};
    }
    auto item = GetItem(id);
    if (!item) {
        return {false, "Item not exist"};
    }
    if (!_data) {
        return {false, "Inventory not initialized"};
    }
    const std::string category = item->Category();
    // Must be fetched before Set overwrites the entry. It is null when the category had nothing
    // equipped or its id is unknown.
    auto previous = GetEquippedItem(category);
    if (const std::string* current = _data->EquippedItems.Find(category); current && *current == id) {
        return {false, "Item already equipped"};
    }
    // Going from a to b, the map holds b before either is notified, so a already reports itself as
    // not equipped in its callback.
    _data->EquippedItems.Set(category, std::string(id));
    _dataManager->Set(DataKey, *_data);
    if (previous) {
        NotifyEquipped(*previous);
    }
    NotifyEquipped(*item);
    return {true, ""};
}

PurchaseResult InventoryManager::Purchase(std::string_view id) {
    auto item = GetItem(id);
    if (!item) {
        return {false, "Item not exist"};
    }
    if (IsOwned(id)) {
        return {false, "Item already owned"};
    }
    // The store's refusal, such as a balance that is too short, is passed on unchanged and no
    // owned observer is called.
    PurchaseResult result = _storeManager->Purchase(id, 1);
    if (!result) {
        return result;
    }
    ObserverManagerExtensions::DispatchEvent<InventoryItemObserver>(*item, [](const InventoryItemObserver& observer) {
        if (observer.OnOwnedChanged) {
            observer.OnOwnedChanged();
        }
    });
    DispatchEvent([&item](const InventoryManagerObserver& observer) {
        if (observer.OnItemOwnedChanged) {
            observer.OnItemOwnedChanged(*item);
        }
    });
    return {true, ""};
}

}  // namespace Orvane
