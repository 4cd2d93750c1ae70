#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "economy/IInventoryManager.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class IDataManager;
class IStoreManager;

namespace Internal {
class InventoryItem;
}

// The inventory of the game: items whose ownership is their store balance, and the equipped item
// of each category, saved under "inventory_manager_data" as {"equipped_items": {category: id}}.
class InventoryManager final : public IInventoryManager, public ObserverManager<InventoryManagerObserver> {
public:
    using ObserverManager<InventoryManagerObserver>::AddObserver;

    static constexpr std::string_view DataKey = "inventory_manager_data";

    // Category to item id, in first-insertion order so that a record keeps its text.
    class EquippedMap {
    public:
        [[nodiscard]] const std::string* Find(std::string_view category) const;
        void Set(std::string_view category, std::string id);
        [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Entries() const { return _entries; }

    private:
        std::vector<std::pair<std::string, std::string>> _entries;
    };

    struct Data {
        EquippedMap EquippedItems;
    };

    // The managers are shared with their other users. Throws on two default items of one category
    // or two items of one id.
    InventoryManager(std::shared_ptr<IDataManager> dataManager, std::shared_ptr<IStoreManager> storeManager,
                     const IInventoryManagerConfig& config);
    ~InventoryManager() override;

    engine::Task<> Initialize() override;
    [[nodiscard]] std::shared_ptr<IInventoryItem> GetItem(std::string_view id) override;
    [[nodiscard]] std::shared_ptr<IInventoryItem> GetEquippedItem(std::string_view category) override;
    [[nodiscard]] bool IsOwned(std::string_view id) override;
    PurchaseResult Equip(std::string_view id) override;
    // Refuses an item that is already owned ("Item already owned"), so it is never paid twice.
    PurchaseResult Purchase(std::string_view id) override;

private:
    engine::Task<> RunInitialize();
    void NotifyEquipped(IInventoryItem& item);

    std::shared_ptr<IDataManager> _dataManager;
    std::shared_ptr<IStoreManager> _storeManager;
    EquippedMap _defaultEquippedItems;
    std::vector<std::shared_ptr<Internal::InventoryItem>> _items;  // catalogue order
    std::map<std::string, std::size_t, std::less<>> _index;
    std::optional<engine::Task<>> _initializer;
    std::unique_ptr<Data> _data;  // absent until loaded
};

// A value that is not a string makes the whole text unreadable.
void to_json(engine::Json& json, const InventoryManager::Data& data);
void from_json(const engine::Json& json, InventoryManager::Data& data);

}  // namespace Orvane
