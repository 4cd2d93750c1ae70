#pragma once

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

// Draws one of the four directions at random each time its change-direction time runs out and
// moves that way while it can; a tank that drew or met a blocked way faces it and waits. Fires
// every shoot interval.
class RandomMoveStrategy final : public IBehaviorStrategy {
public:
    // The template held by a configuration asset: settings only, never processed.
    RandomMoveStrategy(float changeDirectionInterval, float shootInterval);
    // A working strategy; services injected from serviceLocator (tag "entity"), which must
    // outlive it.
    RandomMoveStrategy(Orvane::IServiceLocator& serviceLocator, float changeDirectionInterval, float shootInterval);

    [[nodiscard]] std::shared_ptr<IBehaviorStrategy> CloneWith(Orvane::IServiceLocator& serviceLocator) const override;
    void Process(IMonster& monster, float delta) override;

    [[nodiscard]] float ChangeDirectionInterval() const { return _changeDirectionInterval; }
    [[nodiscard]] float ShootInterval() const { return _shootInterval; }

    static void DeclareInjections(Orvane::InjectTable<RandomMoveStrategy>& table);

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

}  // namespace App
