#pragma once

#include <memory>

#include "gameplay/enemies/IMonsterConfig.h"
#include "presentation/audio/Audio.h"

namespace engine {
class TilemapGroup;
}

namespace App {

// One level's data: its tile map of TileType ids, its music, its time limit and its enemies.
class ILevelConfig {
public:
    virtual ~ILevelConfig() = default;

    // The level's layered tile map, as loaded; shared and never changed (copy it to edit).
    [[nodiscard]] virtual std::shared_ptr<const engine::TilemapGroup> TileMap() const = 0;
    // The music id played during the level.
    [[nodiscard]] virtual Audio Bgm() const = 0;
    // Seconds.
    [[nodiscard]] virtual float Duration() const = 0;
    // The sum of the counts of Monsters(). Throws like Monsters().
    [[nodiscard]] virtual int TotalMonster() const = 0;
    // A new dictionary on each read, in the level's order. Throws std::invalid_argument when two
    // entries name the same configuration (the loader refuses such data before a level runs).
    [[nodiscard]] virtual MonsterCounts Monsters() const = 0;
};

}  // namespace App
