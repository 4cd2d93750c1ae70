/*
 * Turns a detector's level into a single performed event per activation, at once or after a hold
 * time; a null detector counts as released.
 */
#include "presentation/interaction/PressInteraction.h"

namespace Orvane {

void PressInteraction::ProcessUpdate(float) {
    if (_detector && _detector->IsTriggered()) {
        if (!_performed) {
            _performed = true;
            _value = true;
            Perform(true);
        }
        return;
    }
    _performed = false;
    _value = false;
}

void HoldInteraction::ProcessUpdate(float delta) {
    if (_detector && _detector->IsTriggered()) {
        _elapsed += delta;
        // With a duration of 0.5 and updates of 0.2, _elapsed goes 0.2, 0.4, 0.6 and the third
        // update performs.
        if (_elapsed >= _duration && !_performed) {
            _performed = true;
            _value = true;
            Perform(true);
        }
        return;
    }
    _performed = false;
    _elapsed = 0.0f;
    _value = false;
}

}  // namespace Orvane
