#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "economy/IUpgradeManager.h"

namespace Orvane {

class IDataManager;
class IStoreManager;

namespace Internal {
class UpgradeItem;
}

// The upgrade service: no record of its own, every level is a store balance.
class UpgradeManager final : public IUpgradeManager, public ObserverManager<UpgradeManagerObserver> {
public:
    using ObserverManager<UpgradeManagerObserver>::AddObserver;

    // The services are shared with their other users. An id or base id met twice keeps the item
    // listed last.
    UpgradeManager(std::shared_ptr<IDataManager> dataManager, std::shared_ptr<IStoreManager> storeManager,
                   const IUpgradeManagerConfig& config);
    ~UpgradeManager() override;

    engine::Task<> Initialize() override;
    [[nodiscard]] std::shared_ptr<IUpgradeItem> GetItem(std::string_view id) override;
    [[nodiscard]] int GetLevel(std::string_view id) override;
    // Buys one level of the upgrade item itself, also when asked by its base id.
    PurchaseResult Upgrade(std::string_view id) override;

private:
    engine::Task<> RunInitialize();

    std::shared_ptr<IDataManager> _dataManager;
    std::shared_ptr<IStoreManager> _storeManager;
    std::vector<std::shared_ptr<Internal::UpgradeItem>> _storeItems;                    // catalogue order
    std::map<std::string, std::shared_ptr<Internal::UpgradeItem>, std::less<>> _items;  // by id and by base id
    std::optional<engine::Task<>> _initializer;
};

}  // namespace Orvane
