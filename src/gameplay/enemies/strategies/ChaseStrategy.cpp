#include "gameplay/enemies/strategies/ChaseStrategy.h"

#include <algorithm>
#include <cmath>

#include "core/services/IServiceLocator.h"
#include "gameplay/enemies/IMonster.h"
#include "gameplay/enemies/strategies/BounceStrategy.h"
#include "gameplay/enemies/strategies/PathUtils.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/world/IMapManager.h"

namespace App {

ChaseStrategy::ChaseStrategy(Orvane::IServiceLocator& serviceLocator) : _serviceLocator(&serviceLocator) {
    serviceLocator.ResolveInjection(*this, "entity");
}

void ChaseStrategy::DeclareInjections(Orvane::InjectTable<ChaseStrategy>& table) {
    table.Field(&ChaseStrategy::_characterManager, "entity").Field(&ChaseStrategy::_mapManager, "entity");
}

std::shared_ptr<IBehaviorStrategy> ChaseStrategy::CloneWith(Orvane::IServiceLocator& serviceLocator) const {
    return std::make_shared<ChaseStrategy>(serviceLocator);
}

bool ChaseStrategy::CanChase(engine::Vector2 p) const {
    if (_characterManager == nullptr || _characterManager->IsInvincible() || _characterManager->IsStunning() ||
        _characterManager->Character() == nullptr) {
        return false;
    }
    const engine::Vector2 h = _characterManager->Position();
    return std::fabs(p.x - h.x) + std::fabs(p.y - h.y) <= MaxDistance;
}

void ChaseStrategy::Process(IMonster& monster, float delta) {
    if (monster.IsAttacking() || monster.IsSpawningMonster()) {
        return;
    }
    const engine::Vector2 p = monster.Position();
    if (!CanChase(p)) {
        if (_fallbackStrategy == nullptr) {
            if (_serviceLocator == nullptr) {
                return;  // a template is never processed
            }
            _fallbackStrategy = std::make_shared<BounceStrategy>(*_serviceLocator, FallbackInterval, FallbackInterval);
        }
        _fallbackStrategy->Process(monster, delta);
        return;
    }
    _targetPosition.reset();
    _fallbackStrategy.reset();
    FindPath(p, _characterManager->Position());
    if (!_targetPosition) {
        return;
    }
    const engine::Vector2 t = *_targetPosition;
    const float step = monster.Speed() * delta;
    auto axis = [step](float direction, float from, float to) {
        const float amount = std::min(std::fabs(direction * step), std::fabs(to - from));
        return from + (direction > 0.0f ? amount : direction < 0.0f ? -amount : 0.0f);
    };
    monster.SetPosition({axis(_movingDirection.x, p.x, t.x), axis(_movingDirection.y, p.y, t.y)});
}

void ChaseStrategy::FindPath(engine::Vector2 p, engine::Vector2 hero) {
    if (_mapManager == nullptr) {
        return;
    }
    float best = 0.0f;
    for (const auto& [cell, direction] : PathUtils::FindSurroundPositions(p)) {
        const std::optional<MapTile> tile = _mapManager->GetTile(cell.x, cell.y);
        if (tile && tile->Type != TileType::Booster) {
            continue;
        }
        const float distance =
            std::fabs(static_cast<float>(cell.x) - hero.x) + std::fabs(static_cast<float>(cell.y) - hero.y);
        if (!_targetPosition || distance < best) {
            best = distance;
            _targetPosition = engine::Vector2{static_cast<float>(cell.x), static_cast<float>(cell.y)};
            _movingDirection = engine::Vector2{static_cast<float>(direction.x), static_cast<float>(direction.y)};
        }
    }
}

}  // namespace App
