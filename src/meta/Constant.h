#pragma once

namespace App {

// Fixed numbers of the level screen.
struct Constant {
    // Gold taken when a level is started from the level screen.
    static constexpr int PLAY_COST = 0;
    // Revive offers per level, before the hero skin's extra offers.
    static constexpr int MAX_TIME_SHOW_LEVEL_FAILED_DIALOG = 3;
};

}  // namespace App
