#pragma once

#include <optional>
#include <string>

#include "core/common/OrderedMap.h"
#include "gameplay/contracts/BoosterType.h"

namespace App {

// A hero skin as the shop and the level see it: its inventory item and the bonuses it grants.
class ISkinInfo {
public:
    virtual ~ISkinInfo() = default;

    // The inventory item's id and name.
    [[nodiscard]] virtual std::string Id() const = 0;
    [[nodiscard]] virtual std::string Name() const = 0;
    // The item's expanded cost in "gem"; throws when it has none.
    [[nodiscard]] virtual int Cost() const = 0;
    [[nodiscard]] virtual bool IsOwned() const = 0;
    virtual void SetIsOwned(bool value) = 0;
    // The skin is the manager's current one.
    [[nodiscard]] virtual bool IsSelected() const = 0;
    // Percent; nothing in the game reads it.
    [[nodiscard]] virtual float RewardCoinPercent() const = 0;
    // The skin's bonus boosters from its configuration, in configuration order; may be absent.
    [[nodiscard]] virtual const std::optional<OrderedMap<BoosterType, int>>& RewardBoosters() const = 0;
    // Extra revive offers per level.
    [[nodiscard]] virtual int RewardReviveTime() const = 0;
};

}  // namespace App
