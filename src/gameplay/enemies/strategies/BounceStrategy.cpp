/*
 * Drives a tank straight on until its way is blocked or the direction timer runs out, then picks
 * one of the free directions at random. The constructor without a locator makes a template with no
 * services; CloneWith makes the working copy and has its managers injected. Process runs the
 * timers, lets FindPath store the next point in _targetPosition, and then moves the monster there.
 */
#include "gameplay/enemies/strategies/BounceStrategy.h"

#include "core/random/IRandomManager.h"
#include "core/services/IServiceLocator.h"
#include "gameplay/config/AppConfig.h"
#include "gameplay/enemies/IMonster.h"
#include "gameplay/world/IMapManager.h"

namespace App {

BounceStrategy::BounceStrategy(float changeDirectionInterval, float shootInterval)
    : _changeDirectionInterval(changeDirectionInterval), _shootInterval(shootInterval) {}

BounceStrategy::BounceStrategy(Orvane::IServiceLocator& serviceLocator, float changeDirectionInterval,
                               float shootInterval)
    : _changeDirectionInterval(changeDirectionInterval),
      _shootInterval(shootInterval),
      _serviceLocator(&serviceLocator) {
    serviceLocator.ResolveInjection(*this, "entity");
}

void BounceStrategy::DeclareInjections(Orvane::InjectTable<BounceStrategy>& table) {
    table.Field(&BounceStrategy::_mapManager, "entity").Field(&BounceStrategy::_randomManager, "entity");
}

std::shared_ptr<IBehaviorStrategy> BounceStrategy::CloneWith(Orvane::IServiceLocator& serviceLocator) const {
    return std::make_shared<BounceStrategy>(serviceLocator, _changeDirectionInterval, _shootInterval);
}

bool BounceStrategy::CanTarget(IMonster&, int x, int y) const {
    // For whole numbers the upper test means at most the size minus one: with a width of 10, x = 9
    // passes (9 is below 9.5) and x = 10 fails.
    if (x < 1 || static_cast<float>(x) > static_cast<float>(AppConfig::MapWidth) - 0.5f || y < 1 ||
        static_cast<float>(y) > static_cast<float>(AppConfig::MapHeight) - 0.5f) {
        return false;
    }
    if (_mapManager == nullptr) {
        return false;
    }
    const std::optional<MapTile> tile = _mapManager->GetTile(x, y);
    // A cell with no tile is free, and a booster is the one tile type that may be entered.
    return !tile || tile->Type == TileType::Booster;
}

void BounceStrategy::Process(IMonster& monster, float delta) {
    // Returns before the timers are touched, so both stand still during an attack or a spawn.
    if (monster.IsAttacking() || monster.IsSpawningMonster()) {
        return;
    }
    _changeDirRemainTime -= delta;
    if (_changeDirRemainTime <= 0.0f) {
        // Dropping the direction makes FindPath choose again, even if the way ahead is free.
        _movingDirection.reset();
        // Restarts from the full interval and drops the overshoot: with 2.0 s and -0.1 s left, the
        // next wait is 2.0 s, not 1.9 s.
        _changeDirRemainTime = _changeDirectionInterval;
    }
    _shootRemainTime -= delta;
    if (_shootRemainTime <= 0.0f) {
        _shootRemainTime = _shootInterval;
        monster.Attack({});
    }
    const float distance = monster.Speed() * delta;
    const engine::Vector2 p = monster.Position();
    FindPath(monster, p, distance);
    monster.SetPosition(_targetPosition.value_or(p));
}

void BounceStrategy::FindPath(IMonster& monster, engine::Vector2 p, float distance) {
    if (_mapManager == nullptr || _randomManager == nullptr) {
        return;
    }
    // The present direction is tried first, so the random choice happens only after a block or a
    // timer reset.
    if (_movingDirection) {
        const engine::Vector2 ahead = p + *_movingDirection * distance;
        if (_moveTest.CanGoto(*_mapManager, ahead, monster)) {
            _targetPosition = ahead;
            return;
        }
    }
    // Pairs of position and direction. With four slots, AllMoveDirections must not hold more than
    // four entries.
    std::array<std::pair<engine::Vector2, engine::Vector2>, 4> free{};
    int count = 0;
    for (const engine::Vector2& direction : AllMoveDirections) {
        const engine::Vector2 position = p + direction * distance;
        if (_moveTest.CanGoto(*_mapManager, position, monster)) {
            free[static_cast<std::size_t>(count++)] = {position, direction};
        }
    }
    if (count == 0) {
        return;
    }
    const int index = _randomManager->RandomInt(0, count);
    // Only slots 0 to count - 1 were filled: with two free ways, an index of 2 would read an
    // unused pair.
    if (index < 0 || index >= count) {
        return;
    }
    _targetPosition = free[static_cast<std::size_t>(index)].first;
    // Remembered so that the next call goes on the same way.
    _movingDirection = free[static_cast<std::size_t>(index)].second;
}

}  // namespace App
