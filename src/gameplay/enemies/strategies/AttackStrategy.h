#pragma once

#include <memory>

#include "core/schedule/ScheduleManager.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"

namespace App {

// Fires every interval seconds of its tank's processed time; an attack due while the tank plays
// a spawn animation is put off by a whole interval.
class AttackStrategy final : public IBehaviorStrategy {
public:
    explicit AttackStrategy(float attackInterval);

    [[nodiscard]] std::shared_ptr<IBehaviorStrategy> CloneWith(Orvane::IServiceLocator& serviceLocator) const override;
    void Process(IMonster& monster, float delta) override;

    [[nodiscard]] float AttackInterval() const { return _attackInterval; }

private:
    void ScheduleAttack();
    void OnAttackTime();

    float _attackInterval;
    Orvane::ScheduleManager _scheduleManager;
    // The first model processed; the strategy lives in its tank's configuration.
    IMonster* _monster = nullptr;
};

}  // namespace App
