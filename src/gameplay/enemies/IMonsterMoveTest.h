#pragma once

#include "gameplay/enemies/IMonster.h"
#include "gameplay/world/IMapManager.h"
#include "platform/core/Vector.h"

namespace App {

// The movement test of one enemy tank: as IMapManager::CanGoto, but the tank being moved never
// blocks itself, whatever distance it moves in a step. Map managers that can tell tanks apart
// implement it beside IMapManager.
class IMonsterMoveTest {
public:
    virtual ~IMonsterMoveTest() = default;

    [[nodiscard]] virtual bool CanGoto(engine::Vector2 p, const IMonster& mover) const = 0;

    // The test of mover on map: the identity-aware one when map offers it, else the plain one.
    [[nodiscard]] static bool CanGoto(const IMapManager& map, engine::Vector2 p, const IMonster& mover) {
        if (const auto* test = dynamic_cast<const IMonsterMoveTest*>(&map)) {
            return test->CanGoto(p, mover);
        }
        return map.CanGoto(p);
    }
};

}  // namespace App
