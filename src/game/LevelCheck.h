#pragma once

#include <string>
#include <vector>

namespace App {

class ILevelConfig;

// Checks a story level before it is played: a tile map, the hero's start cell, the base's anchor
// with room for its 4 x 4 cells, no block on the cells where the base builds its own wall, and a
// map no larger than MaxCells.
// Answers each problem as a sentence; empty when the level can be played.
struct LevelCheck {
    // The most cells a level's map may cover (its width times its height): a larger one takes the
    // level build too long, so it is refused before the build starts.
    static constexpr long long MaxCells = 256 * 256;

    [[nodiscard]] static std::vector<std::string> Problems(const ILevelConfig& level);
};

}  // namespace App
