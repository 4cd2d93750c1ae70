#pragma once

#include <functional>

#include "gameplay/contracts/CharacterSkin.h"
#include "gameplay/level/CompleteReason.h"
#include "gameplay/level/FailureReason.h"

namespace App {

// Events of the level's end state; an unset callback is skipped.
struct StateObserver {
    std::function<void()> LevelExitTriggered;
    std::function<void(CompleteReason reason)> Completed;
    std::function<void(FailureReason reason)> Failed;
    std::function<void()> Revived;
    std::function<void(CharacterSkin skin)> OnBotDie;
};

}  // namespace App
