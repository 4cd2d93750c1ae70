/*
 * Starts a listener's action at once; an exception thrown while starting becomes a failed task, so
 * engine::Forget receives both kinds of failure.
 */
#include "kit/combat/Activator.h"

#include <exception>

namespace Orvane {

void SingleActivator::Begin(ActivatorListenerPtr listener) {
    if (!listener) {
        return;
    }
    engine::Task<> action;
    try {
        action = listener->OnActivate();
    } catch (...) {
        action = engine::Task<>::FromException(std::current_exception());
    }
    engine::Forget(action, "SingleActivator");
}

}  // namespace Orvane
