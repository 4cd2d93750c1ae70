/*
 * Runs a dialog's life as coroutines: Show and Hide notify the observers around an optional
 * transition, and Hide ends by destroying the object. The flag _didHide, shared with OnDestroy,
 * ensures that OnDidHide is dispatched at most once.
 */
#include "presentation/dialogs/Dialog.h"

#include <exception>
#include <string>

#include "platform/core/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Orvane {

engine::Task<> Dialog<>::Show() {
    if (_isActive) {
        engine::Console::Error("Show() called when active");
        co_return;
    }
    // The dialog may be destroyed while the transition is awaited, so members may be touched
    // afterwards only if this weak reference still holds.
    const engine::Ref<engine::Component> self(*this);
    _showStarted = true;
    DispatchEvent([](const DialogObserver& o) {
        if (o.OnWillShow) o.OnWillShow();
    });
    if (_showTransitionFactory) {
        // The copy lives in the coroutine frame, so the factory outlasts the dialog if it is
        // destroyed during the wait.
        const TransitionFactory factory = _showTransitionFactory;
        co_await factory();
        if (!self) co_return;
    }
    if (_didHide) co_return;  // destroyed while showing: the dialog has ended
    _isActive = true;
    DispatchEvent([](const DialogObserver& o) {
        if (o.OnDidShow) o.OnDidShow();
    });
}

engine::Task<> Dialog<>::Hide() {
    if (!_isActive) {
        engine::Console::Error("Hide() called when not active");
        co_return;
    }
    const engine::Ref<engine::Component> self(*this);
    DispatchEvent([](const DialogObserver& o) {
        if (o.OnWillHide) o.OnWillHide();
    });
    // Cleared before the transition, so a second Hide during it is refused.
    _isActive = false;
    if (_hideTransitionFactory) {
        const TransitionFactory factory = _hideTransitionFactory;
        co_await factory();
        if (!self) co_return;
    }
    if (_didHide) co_return;
    // Set before the dispatch and Destroy, so OnDestroy does not notify again.
    _didHide = true;
    DispatchEvent([](const DialogObserver& o) {
        if (o.OnDidHide) o.OnDidHide();
    });
    engine::Destroy(GetGameObject());
}

void Dialog<>::OnDestroy() {
    // A dialog that never began to show has no waits to end.
    if (_didHide || !_showStarted) return;
    _didHide = true;
    _isActive = false;
    // Observer errors are logged here so that they do not interrupt the destruction.
    try {
        DispatchEvent([](const DialogObserver& o) {
            if (o.OnDidHide) o.OnDidHide();
        });
    } catch (const std::exception& e) {
        engine::Console::Error(std::string("A dialog observer failed while the dialog was destroyed: ") + e.what());
    }
}

}  // namespace Orvane
