#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/entity/IActivity.h"

namespace Orvane {

class IEntityManager;
class IInputAction;
class IScheduleManager;

// Runs each input action once per step, in array order.
class InputActivity final : public IActivity {
public:
    explicit InputActivity(std::vector<std::shared_ptr<IInputAction>> actions);
    void ProcessUpdate(float delta) override;

private:
    std::vector<std::shared_ptr<IInputAction>> _actions;
};

// Steps the engine's 2D physics by the step's delta; its contacts reach the listeners (the
// contact dispatchers) right after, still inside this activity, so kills made there wait for the
// activity's end like any other.
class Physics2DActivity final : public IActivity {
public:
    void ProcessUpdate(float delta) override;
};

// Steps the engine's 3D physics (no level builds one).
class PhysicsActivity final : public IActivity {
public:
    void ProcessUpdate(float delta) override;
};

// Advances a scheduler by the step's delta.
class ScheduleActivity final : public IActivity {
public:
    explicit ScheduleActivity(std::shared_ptr<IScheduleManager> scheduleManager);
    void ProcessUpdate(float delta) override;

private:
    std::shared_ptr<IScheduleManager> _scheduleManager;
};

// Runs the UpdateComponents of the live entities, walking the live list from its end to its
// start (a kill moves the last item into the hole, which the walk has already passed). An entity
// that ends during the pass gets no further callbacks in it, even when its object is taken again
// at once. The manager must outlive the activity.
class UpdateActivity final : public IActivity {
public:
    explicit UpdateActivity(IEntityManager& manager);
    void ProcessUpdate(float delta) override;

private:
    IEntityManager& _manager;
    std::vector<std::uint32_t> _generations;  // reused from pass to pass
};

}  // namespace Orvane
