#pragma once

#include <memory>
#include <optional>

#include "core/observers/ObserverManager.h"
#include "gameplay/contracts/IShopBoosterManager.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class IDataManager;
}

namespace App {

// The shop booster stock over the record "shop_booster" {"boosters":{"<BoosterType name>":count}}.
// Every change tells the observers first and saves after.
class DefaultShopBoosterManager final : public IShopBoosterManager,
                                        public Orvane::ObserverManager<ShopBoosterObserver> {
public:
    static constexpr std::string_view DataKey = "shop_booster";

    struct Data {
        OrderedMap<BoosterType, int> boosters;
        bool operator==(const Data&) const = default;
    };

    explicit DefaultShopBoosterManager(std::shared_ptr<Orvane::IDataManager> dataManager);

    // Awaits the data store, then loads the record; every call awaits the same run.
    engine::Task<> Initialize() override;
    [[nodiscard]] const OrderedMap<BoosterType, int>& AllBoosters() const override { return _data.boosters; }
    [[nodiscard]] int CountBooster(BoosterType type) const override;
    // Adds amount (any sign; the count saturates at the int range), notifies, saves.
    void BuyBooster(BoosterType type, int amount) override;
    void UseBooster(BoosterType type, int amount) override;

private:
    engine::Task<> RunInitialize();
    void Changed(BoosterType type);

    std::shared_ptr<Orvane::IDataManager> _dataManager;
    std::optional<engine::Task<>> _initializer;
    Data _data;
};

void to_json(engine::Json& json, const DefaultShopBoosterManager::Data& data);
// Tolerant: keeps every entry of a known kind with an integer count, drops and logs the rest.
void from_json(const engine::Json& json, DefaultShopBoosterManager::Data& data);

}  // namespace App
