/*
 * Decides on each update whether a timer fires, after the base class has added the delta to the
 * elapsed time.
 */
#include "core/schedule/ScheduleEntries.h"

namespace Orvane::Internal {

void BaseScheduleEntry::Clear() {
    if (!_managerAlive.expired()) {
        _manager->Remove(_id);
    }
}

void LoopScheduleEntry::ProcessUpdate(float delta) {
    BaseScheduleEntry::ProcessUpdate(delta);
    _accumulatedDelta += delta;
    if (_accumulatedDelta >= _interval) {
        // With an interval of 1 and 2.5 accumulated, this fires once and keeps 1.5, so the next
        // update fires again even with a delta of 0.
        _accumulatedDelta -= _interval;
        if (_action) {
            _action(*this);
        }
    }
}

void OnceScheduleEntry::ProcessUpdate(float delta) {
    BaseScheduleEntry::ProcessUpdate(delta);
    _accumulatedDelta += delta;
    if (_accumulatedDelta >= _delay) {
        SetExpired(true);
        if (_action) {
            _action(*this);
        }
    }
}

void UpdateScheduleEntry::ProcessUpdate(float delta) {
    BaseScheduleEntry::ProcessUpdate(delta);
    if (_action) {
        _action(*this, delta);
    }
}

}  // namespace Orvane::Internal
