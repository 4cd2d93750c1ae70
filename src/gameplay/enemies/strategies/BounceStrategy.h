#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/services/InjectTable.h"
#include "gameplay/enemies/IMonsterMoveTest.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"
#include "platform/core/Vector.h"

namespace Orvane {
class IRandomManager;
}

namespace App {

class IMapManager;

// Keeps going straight while the way is free; when blocked, or when its change-direction time
// runs out, it takes a random free direction (the way back included). Fires every shoot
// interval. Both times stand still while the tank attacks or spawns.
class BounceStrategy final : public IBehaviorStrategy {
public:
    // The template held by a configuration asset: settings only, never processed.
    BounceStrategy(float changeDirectionInterval, float shootInterval);
    // A working strategy; its services are injected from serviceLocator (tag "entity"), which
    // must outlive it.
    BounceStrategy(Orvane::IServiceLocator& serviceLocator, float changeDirectionInterval, float shootInterval);

    [[nodiscard]] std::shared_ptr<IBehaviorStrategy> CloneWith(Orvane::IServiceLocator& serviceLocator) const override;
    void Process(IMonster& monster, float delta) override;

    // Whether a chase or a bounce could aim at cell (x, y): inside cells 1 to 25 and holding no
    // tile but a pickup.
    [[nodiscard]] bool CanTarget(IMonster& monster, int x, int y) const;
    [[nodiscard]] bool CanGoto(engine::Vector2) const { return false; }

    [[nodiscard]] float ChangeDirectionInterval() const { return _changeDirectionInterval; }
    [[nodiscard]] float ShootInterval() const { return _shootInterval; }
    [[nodiscard]] std::optional<engine::Vector2> MovingDirection() const { return _movingDirection; }

    static void DeclareInjections(Orvane::InjectTable<BounceStrategy>& table);

private:
    void FindPath(IMonster& monster, engine::Vector2 p, float distance);

    float _changeDirectionInterval;
    float _shootInterval;
    Orvane::IServiceLocator* _serviceLocator = nullptr;
    std::shared_ptr<IMapManager> _mapManager;
    MonsterMoveTestCache _moveTest;  // over _mapManager, which never changes
    std::shared_ptr<Orvane::IRandomManager> _randomManager;
    std::optional<engine::Vector2> _targetPosition;
    std::optional<engine::Vector2> _movingDirection;
    float _changeDirRemainTime = 0.0f;
    float _shootRemainTime = 0.0f;
};

// Left, right, up, down: the order in which the moving strategies list their candidates.
inline constexpr std::array<engine::Vector2, 4> AllMoveDirections{
    engine::Vector2{-1.0f, 0.0f}, engine::Vector2{1.0f, 0.0f}, engine::Vector2{0.0f, 1.0f},
    engine::Vector2{0.0f, -1.0f}};

}  // namespace App
