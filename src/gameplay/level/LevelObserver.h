#pragma once

#include <functional>

#include "gameplay/level/CompleteReason.h"
#include "gameplay/level/FailureReason.h"

namespace App {

// Events of one level, raised by the level host on its ObserverManager; an unset callback is
// skipped.
struct LevelObserver {
    std::function<void()> LevelExitTriggered;
    std::function<void()> StatsChanged;
    std::function<void()> LevelCompleting;
    std::function<void(CompleteReason reason)> LevelCompleted;
    std::function<void()> LevelFailing;
    std::function<void(FailureReason reason)> LevelFailed;
    std::function<void()> LevelReviving;
    std::function<void()> LevelRevived;
    std::function<void()> TimeRemaining1Min;
    std::function<void()> OnUpgradePieceCollected;
    // The camera's visible width and height in world units.
    std::function<void(float width, float height)> OnCameraSizeChanged;
    std::function<void()> OnMonsterDie;
};

}  // namespace App
