#pragma once

#include <functional>

namespace App {

// Events of the enemy manager; an unset callback is skipped.
struct MonsterObserver {
    // After an enemy tank was removed, whatever removed it.
    std::function<void()> OnMonsterDie;
    // After an enemy tank that did not come from the spawn queue began (placed on the level's
    // map, or spawned by another enemy), so the level can count it among the enemies to destroy.
    std::function<void()> OnMonsterAdded;
};

}  // namespace App
