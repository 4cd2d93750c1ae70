/*
 * Steps a tank toward a hero close by, and hands the step to a bounce when there is no chase. Each
 * step decides afresh: CanChase picks chase or fallback, FindPath leaves the best neighbouring
 * place in _targetPosition and the way to it in _movingDirection, and Process moves the tank along
 * it. The target is cleared before each search, because FindPath reads an empty one as nothing
 * found yet.
 */
#include "gameplay/enemies/strategies/ChaseStrategy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/services/IServiceLocator.h"
#include "gameplay/config/AppConfig.h"
#include "gameplay/enemies/IMonster.h"
#include "gameplay/enemies/strategies/BounceStrategy.h"
#include "gameplay/enemies/strategies/PathUtils.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/TileType.h"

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

// The null tests come first, so Position is read only when there is a character. The limit is
// inclusive: a hero 1.5 across and 0.5 up is 2.0 away and is chased, one at 1.5 and 1.0 is not.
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
            // Built on the first step without a chase and kept while that lasts, so the bounce's
            // own timers and direction carry on.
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
    // Only one part of _movingDirection is nonzero, so the other axis stays put. From 4.25 toward
    // 4.5 with a step of 0.5, the move is cut to 0.25 and lands on 4.5, which the next search sees
    // as on the grid.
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
    // Tanks stand between cells, on the shared corner of the 2 by 2 cells they cover, so the
    // neighbours are found from the lower-left cell's corner and a target is a tank's place
    // whose four cells are free (or hold a pickup). Off that grid on both axes, the tank first
    // lines up on either axis.
    const engine::Vector2 corner = p - engine::Vector2{0.5f, 0.5f};
    // Fixed arrays: this runs for every chasing tank on every step.
    PathUtils::SurroundPositions candidates;
    const std::size_t found = PathUtils::FindSurroundPositions(corner, candidates);
    std::array<std::pair<engine::Vector2, Orvane::Cell>, 4> targets;
    std::size_t count = 0;
    for (std::size_t i = 0; i < found; ++i) {
        const auto& [cell, direction] = candidates[i];
        // Adding the half back turns a cell into a tank's place: from (5.5, 5.5) the corner is (5,
        // 5), the cell above is (5, 6) and the target is (5.5, 6.5).
        targets[count++] = {{static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f}, direction};
    }
    // At (5.75, 5.25) the choices are (5.75, 5.5), (5.75, 4.5), (6.5, 5.25) and (5.5, 5.25): each
    // puts one axis on the grid and leaves the other as it is.
    if (found == 0) {
        const float left = std::floor(corner.x) + 0.5f;
        const float down = std::floor(corner.y) + 0.5f;
        targets = {{{{p.x, down + 1.0f}, {0, 1}},
                    {{p.x, down}, {0, -1}},
                    {{left + 1.0f, p.y}, {1, 0}},
                    {{left, p.y}, {-1, 0}}}};
        count = 4;
    }
    float best = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [target, direction] = targets[i];
        if (!CanTarget(target)) {
            continue;
        }
        const float distance = std::fabs(target.x - hero.x) + std::fabs(target.y - hero.y);
        // The comparison is strict, so on a tie the earlier candidate wins.
        if (!_targetPosition || distance < best) {
            best = distance;
            _targetPosition = target;
            _movingDirection = engine::Vector2{static_cast<float>(direction.x), static_cast<float>(direction.y)};
        }
    }
}

// Rounds the tank's edges outward to whole cells, both ends included, so a partly covered cell
// counts too. _mapManager must not be null here; FindPath has checked it.
bool ChaseStrategy::CanTarget(engine::Vector2 target) const {
    constexpr float half = AppConfig::TankCellSize * 0.5f;
    const int fromX = static_cast<int>(std::floor(target.x - half));
    const int toX = static_cast<int>(std::ceil(target.x + half));
    const int fromY = static_cast<int>(std::floor(target.y - half));
    const int toY = static_cast<int>(std::ceil(target.y + half));
    if (fromX < 0 || fromY < 0 || toX >= _mapManager->Width() || toY >= _mapManager->Height()) {
        return false;
    }
    for (int x = fromX; x <= toX; ++x) {
        for (int y = fromY; y <= toY; ++y) {
            const std::optional<MapTile> tile = _mapManager->GetTile(x, y);
            if (tile && tile->Type != TileType::Booster) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace App
