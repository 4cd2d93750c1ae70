#pragma once

#include <string_view>

#include "core/common/OrderedMap.h"
#include "core/observers/ObserverManager.h"
#include "gameplay/contracts/BoosterType.h"
#include "gameplay/contracts/ShopBoosterObserver.h"
#include "platform/core/Task.h"

namespace App {

// Boosters bought in the shop and not used yet, a count per kind, carried into the next story
// level. Persisted under the preference key "shop_booster".
class IShopBoosterManager : public virtual Orvane::IObserverManager<ShopBoosterObserver> {
public:
    using ServiceInterface = IShopBoosterManager;
    static constexpr std::string_view ServiceName = "App.IShopBoosterManager";

    ~IShopBoosterManager() override = default;

    virtual engine::Task<> Initialize() = 0;
    // The service's live dictionary of counts, in the order kinds were first bought. Walk a copy
    // of its keys when the walk may use boosters. Valid as long as the service.
    [[nodiscard]] virtual const OrderedMap<BoosterType, int>& AllBoosters() const = 0;
    // The count of type; 0 when the kind was never bought.
    [[nodiscard]] virtual int CountBooster(BoosterType type) const = 0;
    virtual void BuyBooster(BoosterType type, int amount) = 0;
    // When type is held: its count becomes max(0, count - amount), OnNumBoosterChanged(type) is
    // dispatched and the record saved. A kind not held changes, dispatches and saves nothing.
    virtual void UseBooster(BoosterType type, int amount) = 0;
};

}  // namespace App
