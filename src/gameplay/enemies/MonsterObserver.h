#pragma once

#include <functional>

namespace App {

// Events of the enemy manager; an unset callback is skipped.
struct MonsterObserver {
    // After an enemy tank was removed, whatever removed it.
    std::function<void()> OnMonsterDie;
};

}  // namespace App
