/*
 * Repeats an action with a stat-scaled cooldown. Begin starts Activate, which awaits the listener
 * and then schedules the cooldown; its callback starts Activate again, until an activation finds
 * the state inactive.
 */
#include "kit/combat/CooldownActivator.h"

#include <exception>
#include <utility>

#include "kit/combat/IStatsItem.h"

namespace Orvane {

struct CooldownActivator::State {
    const IStatsItem* speedStats = nullptr;
    float cooldown = 0.0f;
    ScheduleManager scheduleManager;
    ActivatorListenerPtr listener;
    bool isActive = false;
    bool canFire = true;
};

CooldownActivator::CooldownActivator(const IStatsItem& speedStats, float cooldown) : _state(std::make_shared<State>()) {
    _state->speedStats = &speedStats;
    _state->cooldown = cooldown;
}

CooldownActivator::~CooldownActivator() = default;

void CooldownActivator::Begin(ActivatorListenerPtr listener) {
    _state->listener = std::move(listener);
    // A running cycle picks up the new listener at its next activation, so starting another here
    // would double the actions.
    if (_state->isActive) {
        return;
    }
    _state->isActive = true;
    // After End and Begin during an action or cooldown this is still false, and the pending
    // callback fires the new listener instead.
    if (_state->canFire) {
        StartActivation(_state);
    }
}

void CooldownActivator::End() {
    _state->listener.reset();
    _state->isActive = false;
}

void CooldownActivator::ProcessUpdate(float delta) {
    _state->scheduleManager.ProcessUpdate(delta * _state->speedStats->Value());
}

void CooldownActivator::StartActivation(const std::shared_ptr<State>& state) {
    engine::Forget(Activate(state), "CooldownActivator");
}

engine::Task<> CooldownActivator::Activate(std::weak_ptr<State> weak) {
    ActivatorListenerPtr listener;
    {
        // The strong reference is confined to this block; held across the await, it would keep the
        // state alive after the activator is gone.
        const std::shared_ptr<State> state = weak.lock();
        // Returning before canFire is cleared leaves it true, which lets a later Begin fire at
        // once.
        if (!state || !state->isActive) {
            co_return;
        }
        state->canFire = false;
        listener = state->listener;
        if (!listener) {
            // Active with a null listener, the cycle keeps going and looks again after each
            // cooldown.
            ScheduleCooldown(state);
            co_return;
        }
    }
    // The listener is kept alive until its action ends, even if End() drops it meanwhile.
    co_await listener->OnActivate();
    if (const std::shared_ptr<State> state = weak.lock()) {
        ScheduleCooldown(state);
    }
}

void CooldownActivator::ScheduleCooldown(const std::shared_ptr<State>& state) {
    // Weak: the callback lives inside the state's own scheduler.
    std::weak_ptr<State> weak = state;
    (void)state->scheduleManager.ScheduleOnce(state->cooldown, [weak](IScheduleEntry&) {
        if (const std::shared_ptr<State> alive = weak.lock()) {
            alive->canFire = true;
            StartActivation(alive);
        }
    });
}

}  // namespace Orvane
