#pragma once

#include <functional>

#include "gameplay/contracts/BoosterType.h"

namespace App {

// Events of the shop-booster service; an unset callback is skipped.
struct ShopBoosterObserver {
    // After the stored count of a kind changed (before it is saved).
    std::function<void(BoosterType type)> OnNumBoosterChanged;
};

}  // namespace App
