#pragma once

#include <cstdint>
#include <memory>

#include "platform/scene/Ref.h"
#include "platform/ui/EventTrigger.h"
#include "presentation/interaction/IInputDetector.h"

namespace Orvane {

// Triggered between two pointer events of a control's event trigger: down and up, or (hover)
// enter and exit. The entries stay on the trigger until Dispose; a destroyed trigger is skipped.
class EventDetector : public IInputDetector {
public:
    EventDetector(engine::EventTrigger& trigger, bool hover);
    ~EventDetector() override;
    EventDetector(const EventDetector&) = delete;
    EventDetector& operator=(const EventDetector&) = delete;

    [[nodiscard]] bool IsTriggered() const override { return *_triggered; }
    // Removes both entries from the trigger.
    void Dispose() override;

private:
    engine::Ref<engine::EventTrigger> _trigger;
    std::uint64_t _entries[2] = {0, 0};
    // Shared with the entries' callbacks, which may outlive a detector that was never disposed.
    std::shared_ptr<bool> _triggered = std::make_shared<bool>(false);
};

// Triggered while a pointer is held down on the control.
class TouchDetector final : public EventDetector {
public:
    explicit TouchDetector(engine::EventTrigger& trigger) : EventDetector(trigger, false) {}
};

// Triggered while a pointer hovers over the control.
class HoverDetector final : public EventDetector {
public:
    explicit HoverDetector(engine::EventTrigger& trigger) : EventDetector(trigger, true) {}
};

}  // namespace Orvane
