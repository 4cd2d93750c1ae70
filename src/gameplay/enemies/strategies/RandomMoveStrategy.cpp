/*
 * Walks a tank in a randomly drawn direction and fires on a timer. Process runs the two
 * countdowns, and an expired direction timer empties _movingDirection, which is the signal for
 * FindPath to draw a new one. FindPath answers through _targetPosition, empty when the way is
 * blocked, and Process then moves and turns the tank.
 */
#include "gameplay/enemies/strategies/RandomMoveStrategy.h"

#include "core/common/MoveDirection.h"
#include "core/random/IRandomManager.h"
#include "core/services/IServiceLocator.h"
#include "gameplay/enemies/IMonster.h"
#include "gameplay/enemies/strategies/BounceStrategy.h"
#include "gameplay/world/IMapManager.h"

namespace App {

RandomMoveStrategy::RandomMoveStrategy(float changeDirectionInterval, float shootInterval)
    : _changeDirectionInterval(changeDirectionInterval), _shootInterval(shootInterval) {}

RandomMoveStrategy::RandomMoveStrategy(Orvane::IServiceLocator& serviceLocator, float changeDirectionInterval,
                                       float shootInterval)
    : _changeDirectionInterval(changeDirectionInterval),
      _shootInterval(shootInterval),
      _serviceLocator(&serviceLocator) {
    serviceLocator.ResolveInjection(*this, "entity");
}

void RandomMoveStrategy::DeclareInjections(Orvane::InjectTable<RandomMoveStrategy>& table) {
    table.Field(&RandomMoveStrategy::_mapManager, "entity").Field(&RandomMoveStrategy::_randomManager, "entity");
}

std::shared_ptr<IBehaviorStrategy> RandomMoveStrategy::CloneWith(Orvane::IServiceLocator& serviceLocator) const {
    return std::make_shared<RandomMoveStrategy>(serviceLocator, _changeDirectionInterval, _shootInterval);
}

void RandomMoveStrategy::Process(IMonster& monster, float delta) {
    if (monster.IsAttacking() || monster.IsSpawningMonster()) {
        return;
    }
    // Both countdowns start at 0, so the first step draws a direction and fires at once. A reset
    // starts a whole interval and drops the overshoot: with 0.25 left, a delta of 0.5 and an
    // interval of 3, the next wait is 3, not 2.75.
    _changeDirRemainTime -= delta;
    if (_changeDirRemainTime <= 0.0f) {
        _movingDirection.reset();
        _changeDirRemainTime = _changeDirectionInterval;
    }
    _shootRemainTime -= delta;
    if (_shootRemainTime <= 0.0f) {
        _shootRemainTime = _shootInterval;
        monster.Attack({});
    }
    FindPath(monster, monster.Position(), monster.Speed() * delta);
    if (_targetPosition) {
        monster.SetPosition(*_targetPosition);
    }
    if (_movingDirection) {
        if (auto facing = Orvane::MoveDirectionExtensions::ToMoveDirection(*_movingDirection)) {
            monster.SetDirection(*facing);
        }
    }
}

void RandomMoveStrategy::FindPath(IMonster& monster, engine::Vector2 p, float distance) {
    if (_mapManager == nullptr || _randomManager == nullptr) {
        _targetPosition.reset();
        return;
    }
    // A kept direction is tested again on each step, so a blocked tank goes on as soon as the way
    // clears.
    if (_movingDirection) {
        const engine::Vector2 ahead = p + *_movingDirection * distance;
        _targetPosition = _moveTest.CanGoto(*_mapManager, ahead, monster) ? std::optional(ahead) : std::nullopt;
        return;
    }
    const int index = _randomManager->RandomInt(0, static_cast<int>(AllMoveDirections.size()));
    // No direction is stored here, so the next step draws again.
    if (index < 0 || index >= static_cast<int>(AllMoveDirections.size())) {
        _targetPosition.reset();
        return;
    }
    const engine::Vector2 direction = AllMoveDirections[static_cast<std::size_t>(index)];
    const engine::Vector2 position = p + direction * distance;
    // Only the drawn candidate's test can matter: the test has no side effects.
    const bool passable = _moveTest.CanGoto(*_mapManager, position, monster);
    _targetPosition = passable ? std::optional(position) : std::nullopt;
    // Stored even when blocked, so that Process still turns the tank that way and no new draw
    // comes before the timer runs out.
    _movingDirection = direction;
}

}  // namespace App
