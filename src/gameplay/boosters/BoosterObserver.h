#pragma once

#include <functional>

#include "gameplay/contracts/BoosterType.h"

namespace App {

// Events of the in-level booster stacks; an unset callback is skipped.
struct BoosterObserver {
    std::function<void(BoosterType type)> OnBoosterApplied;
    std::function<void(BoosterType type, int value)> OnStackedBoosterChanged;
    std::function<void(BoosterType type)> OnSkullBoosterBegan;
    std::function<void(BoosterType type)> OnSkullBoosterEnded;
    std::function<void()> OnEggBoosterApplied;
    std::function<void()> OnUpgradePieceCollected;
};

}  // namespace App
