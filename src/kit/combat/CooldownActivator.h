#pragma once

#include <memory>

#include "core/schedule/ScheduleManager.h"
#include "kit/combat/Activator.h"

namespace Orvane {

class IStatsItem;

// Runs the listener's action again and again while active, waiting `cooldown` seconds between
// the end of one action and the start of the next. The cooldown runs on a private scheduler that
// only ProcessUpdate advances, by delta times the speed stat's value (read at every step): with
// speed 2 a cooldown of 1 s passes in 0.5 s of steps, with speed 0 it never passes.
//
// Begin while active only replaces the listener. End clears the listener and deactivates; an
// action in progress finishes and its cooldown still runs, after which the activator waits idle
// and the next Begin fires at once. An action whose task fails ends that activation before its
// cooldown is scheduled, so the activator stays unable to fire; the failure is written to the
// console. The activator may be destroyed while an action runs: the action's end then does nothing.
class CooldownActivator final : public IActivator {
public:
    // The stat is not owned and must outlive the activator.
    CooldownActivator(const IStatsItem& speedStats, float cooldown);
    ~CooldownActivator() override;
    CooldownActivator(const CooldownActivator&) = delete;
    CooldownActivator& operator=(const CooldownActivator&) = delete;

    void Begin(ActivatorListenerPtr listener) override;
    void End() override;
    // Not from inside the listener's action while this activator is being updated.
    void ProcessUpdate(float delta) override;

private:
    struct State;

    static engine::Task<> Activate(std::weak_ptr<State> weak);
    static void ScheduleCooldown(const std::shared_ptr<State>& state);
    static void StartActivation(const std::shared_ptr<State>& state);

    // Shared with the running activations, which hold it weakly and check it when they resume.
    std::shared_ptr<State> _state;
};

}  // namespace Orvane
