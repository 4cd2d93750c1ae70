/*
 * Keeps a shared flag in step with two pointer events of a trigger: one callback sets it, the
 * other clears it, and IsTriggered reads it between updates.
 */
#include "presentation/interaction/EventDetector.h"

namespace Orvane {

EventDetector::EventDetector(engine::EventTrigger& trigger, bool hover) : _trigger(trigger) {
    using engine::EventTriggerType;
    const auto on = hover ? EventTriggerType::PointerEnter : EventTriggerType::PointerDown;
    const auto off = hover ? EventTriggerType::PointerExit : EventTriggerType::PointerUp;
    // The callbacks hold the flag weakly, so an event arriving after the detector is gone finds
    // nothing to write to.
    std::weak_ptr<bool> state = _triggered;
    _entries[0] = trigger.AddEntry(on, [state](const engine::PointerEventData&) {
        if (auto triggered = state.lock()) *triggered = true;
    });
    _entries[1] = trigger.AddEntry(off, [state](const engine::PointerEventData&) {
        if (auto triggered = state.lock()) *triggered = false;
    });
}

EventDetector::~EventDetector() { Dispose(); }

void EventDetector::Dispose() {
    if (auto* trigger = _trigger.Get()) {
        trigger->RemoveEntry(_entries[0]);
        trigger->RemoveEntry(_entries[1]);
    }
    // Once reset, a second Dispose, such as the destructor's, removes nothing.
    _trigger.Reset();
}

}  // namespace Orvane
