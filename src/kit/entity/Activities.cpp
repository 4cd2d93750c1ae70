#include "kit/entity/Activities.h"

#include <stdexcept>
#include <utility>

#include "core/input/IInputAction.h"
#include "core/schedule/IScheduleManager.h"
#include "kit/entity/IEntityManager.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics3D.h"

namespace Orvane {

InputActivity::InputActivity(std::vector<std::shared_ptr<IInputAction>> actions) : _actions(std::move(actions)) {}

void InputActivity::ProcessUpdate(float delta) {
    for (const auto& action : _actions) {
        if (action) {
            action->ProcessUpdate(delta);
        }
    }
}

void Physics2DActivity::ProcessUpdate(float delta) { engine::Physics2D::Simulate(delta); }

void PhysicsActivity::ProcessUpdate(float delta) { engine::Physics3D::Simulate(delta); }

ScheduleActivity::ScheduleActivity(std::shared_ptr<IScheduleManager> scheduleManager)
    : _scheduleManager(std::move(scheduleManager)) {
    if (!_scheduleManager) {
        throw std::invalid_argument("ScheduleActivity needs a schedule manager");
    }
}

void ScheduleActivity::ProcessUpdate(float delta) { _scheduleManager->ProcessUpdate(delta); }

UpdateActivity::UpdateActivity(IEntityManager& manager) : _manager(manager) {}

void UpdateActivity::ProcessUpdate(float delta) {
    const std::vector<UpdateComponent*>& components = _manager.FindComponents<UpdateComponent>();
    const std::size_t count = components.size();
    // The use of each entity at the start of the pass: one that ends in the pass, and perhaps
    // begins again on the same object, is skipped from then on.
    _generations.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        _generations[i] = components[i]->Entity().Generation();
    }
    for (std::size_t i = count; i-- > 0;) {
        if (i >= components.size()) {
            continue;  // only when run outside its manager's lock
        }
        UpdateComponent* component = components[i];
        const Entity& entity = component->Entity();
        if (entity.IsAlive() && entity.Generation() == _generations[i]) {
            component->ProcessUpdate(delta);
        }
    }
}

}  // namespace Orvane
