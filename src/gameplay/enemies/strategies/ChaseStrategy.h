#pragma once

#include <memory>
#include <optional>

#include "core/services/InjectTable.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"
#include "platform/core/Vector.h"

namespace App {

class ICharacterManager;
class IMapManager;

// Chases the hero while it is within 2.0 (Manhattan) and neither invincible nor stunned: steps
// toward the neighbouring tank place (one cell over, its 2 by 2 cells free) nearest the hero,
// stopping exactly on it; a tank off that grid first lines up with it. Otherwise it
// bounces (change and shoot every 3 s); each return to chasing drops that bounce.
class ChaseStrategy final : public IBehaviorStrategy {
public:
    static constexpr float MaxDistance = 2.0f;
    static constexpr float FallbackInterval = 3.0f;

    // The template held by a configuration asset, never processed.
    ChaseStrategy() = default;
    // A working strategy; services injected from serviceLocator (tag "entity"), which must
    // outlive it.
    explicit ChaseStrategy(Orvane::IServiceLocator& serviceLocator);

    [[nodiscard]] std::shared_ptr<IBehaviorStrategy> CloneWith(Orvane::IServiceLocator& serviceLocator) const override;
    void Process(IMonster& monster, float delta) override;

    // The bounce running while the chase is not possible, or nullptr.
    [[nodiscard]] const std::shared_ptr<IBehaviorStrategy>& Fallback() const { return _fallbackStrategy; }

    static void DeclareInjections(Orvane::InjectTable<ChaseStrategy>& table);

private:
    [[nodiscard]] bool CanChase(engine::Vector2 p) const;
    void FindPath(engine::Vector2 p, engine::Vector2 hero);
    // A tank could stand at target: inside the map, and no tile but pickups under its cells.
    [[nodiscard]] bool CanTarget(engine::Vector2 target) const;

    Orvane::IServiceLocator* _serviceLocator = nullptr;
    std::shared_ptr<ICharacterManager> _characterManager;
    std::shared_ptr<IMapManager> _mapManager;
    std::shared_ptr<IBehaviorStrategy> _fallbackStrategy;
    std::optional<engine::Vector2> _targetPosition;
    engine::Vector2 _movingDirection{0.0f, 0.0f};
};

}  // namespace App
