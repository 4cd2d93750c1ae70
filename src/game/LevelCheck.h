#pragma once

#include <string>
#include <vector>

namespace App {

class ILevelConfig;

// Checks a story level before it is played: a tile map, the hero's start cell, the base's anchor
// with room for its 4 x 4 cells, and no block on the cells where the base builds its own wall.
// Answers each problem as a sentence; empty when the level can be played.
struct LevelCheck {
    [[nodiscard]] static std::vector<std::string> Problems(const ILevelConfig& level);
};

}  // namespace App
