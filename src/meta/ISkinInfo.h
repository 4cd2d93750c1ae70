#pragma once

#include <optional>

#include "gameplay/BoosterType.h"
#include "gameplay/OrderedMap.h"

namespace App {

// What gameplay reads of a hero skin's description.
class ISkinInfo {
public:
    virtual ~ISkinInfo() = default;

    // The skin's bonus boosters from its configuration, in configuration order; may be absent.
    [[nodiscard]] virtual const std::optional<OrderedMap<BoosterType, int>>& RewardBoosters() const = 0;
};

}  // namespace App
