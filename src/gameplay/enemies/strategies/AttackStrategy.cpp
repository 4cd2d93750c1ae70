/*
 * Makes a tank attack through a cycle of one-shot timers: the constructor sets the first, and the
 * completion passed to Attack sets the next.
 */
#include "gameplay/enemies/strategies/AttackStrategy.h"

#include "gameplay/enemies/IMonster.h"

namespace App {

AttackStrategy::AttackStrategy(float attackInterval) : _attackInterval(attackInterval) { ScheduleAttack(); }

std::shared_ptr<IBehaviorStrategy> AttackStrategy::CloneWith(Orvane::IServiceLocator&) const {
    return std::make_shared<AttackStrategy>(_attackInterval);
}

void AttackStrategy::Process(IMonster& monster, float delta) {
    if (_monster == nullptr) {
        // Timer callbacks receive no monster, so it is stored before ProcessUpdate can fire one.
        _monster = &monster;
    }
    _scheduleManager.ProcessUpdate(delta);
}

void AttackStrategy::ScheduleAttack() {
    _scheduleManager.ScheduleOnce(_attackInterval, [this](Orvane::IScheduleEntry&) { OnAttackTime(); });
}

void AttackStrategy::OnAttackTime() {
    if (_monster == nullptr || _monster->IsAttacking()) {
        return;
    }
    if (_monster->IsSpawningMonster()) {
        ScheduleAttack();
        return;
    }
    // The interval starts when this completion runs, not when the attack begins, so attack time
    // adds to the gap.
    _monster->Attack([this] { ScheduleAttack(); });
}

}  // namespace App
