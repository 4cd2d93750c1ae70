#pragma once

#include <optional>
#include <string_view>

#include "core/common/OrderedMap.h"
#include "core/observers/ObserverManager.h"
#include "gameplay/boosters/BoosterObserver.h"
#include "gameplay/contracts/BoosterType.h"

namespace App {

// The hero's in-level booster stacks, the running skull curse and the drop table of pickups.
// Reached through ICharacterManager::BoosterManager; also the registry of BoosterObserver records.
class IBoosterManager : public virtual Orvane::IObserverManager<BoosterObserver> {
public:
    using ServiceInterface = IBoosterManager;
    static constexpr std::string_view ServiceName = "App.IBoosterManager";

    ~IBoosterManager() override = default;

    // The curse now running, if any.
    [[nodiscard]] virtual std::optional<BoosterType> SkullBooster() const = 0;
    [[nodiscard]] virtual int GetStackableBooster(BoosterType type) const = 0;
    virtual void SetStackableBooster(BoosterType type, int value) = 0;
    virtual void ApplyBooster(BoosterType type) = 0;
    // The kind of a new drop, or nothing.
    virtual std::optional<BoosterType> GenerateBooster() = 0;
    virtual void SetDropBoosterRate(BoosterType type, float rate) = 0;
    // Drop weights, walked in the map's order.
    virtual void SetDropBoosterRateConfig(const OrderedMap<BoosterType, float>& config) = 0;
};

}  // namespace App
