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

// CanGoto above with the cross-cast done once per map rather than on every test: strategies
// test several moves per tank and step, and the cast walks the map manager's whole hierarchy.
class MonsterMoveTestCache {
public:
    [[nodiscard]] bool CanGoto(const IMapManager& map, engine::Vector2 p, const IMonster& mover) {
        if (&map != _map) {
            _map = &map;
            _test = dynamic_cast<const IMonsterMoveTest*>(&map);
        }
        return _test != nullptr ? _test->CanGoto(p, mover) : map.CanGoto(p);
    }

private:
    const IMapManager* _map = nullptr;  // the map last asked about; only compared, never used
    const IMonsterMoveTest* _test = nullptr;
};

}  // namespace App
