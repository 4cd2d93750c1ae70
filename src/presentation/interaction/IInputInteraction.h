#pragma once

#include <functional>

#include "core/observers/ObserverManager.h"

namespace Orvane {

template <class T>
struct InputInteractionObserver {
    // Called from inside the interaction's ProcessUpdate when it is performed.
    std::function<void(const T&)> OnPerformed;
};

// Turns detectors (or a joystick, or drags) into a value recomputed on each update, and tells its
// observers when it is performed.
template <class T>
class IInputInteraction : public virtual IObserverManager<InputInteractionObserver<T>> {
public:
    [[nodiscard]] virtual T Value() const = 0;
    virtual void ProcessUpdate(float delta) = 0;
    // Releases registrations and disposes what the interaction owns; idempotent.
    virtual void Dispose() = 0;
};

// The base of the concrete interactions: their own registry of observers.
template <class T>
class InputInteraction : public IInputInteraction<T>, public ObserverManager<InputInteractionObserver<T>> {
protected:
    void Perform(const T& value) {
        this->DispatchEvent([&](const InputInteractionObserver<T>& observer) {
            if (observer.OnPerformed) observer.OnPerformed(value);
        });
    }
};

}  // namespace Orvane
