#pragma once

#include <functional>

#include "core/observers/ObserverManager.h"
#include "platform/core/Task.h"
#include "presentation/dialogs/DialogObserver.h"

namespace engine {
class Component;
}

namespace Orvane {

// A function that starts a show or hide transition and answers the task that ends with it.
// Empty means no transition.
using TransitionFactory = std::function<engine::Task<>()>;

// IDialog<> is a dialog without a result, IDialog<TResult> one that hands back a TResult.
template <class TResult = void>
class IDialog;

template <>
class IDialog<void> : public virtual IObserverManager<DialogObserver> {
public:
    // True only while fully shown: false during both transitions, so buttons ignore presses then.
    [[nodiscard]] virtual bool IsActive() const = 0;
    [[nodiscard]] virtual const TransitionFactory& ShowTransitionFactory() const = 0;
    virtual void SetShowTransitionFactory(TransitionFactory factory) = 0;
    [[nodiscard]] virtual const TransitionFactory& HideTransitionFactory() const = 0;
    virtual void SetHideTransitionFactory(TransitionFactory factory) = 0;
    // Will-show, the show transition, IsActive true, did-show. On a shown dialog it logs
    // "Show() called when active" to the console and completes at once.
    virtual engine::Task<> Show() = 0;
    // Will-hide, IsActive false, the hide transition, did-hide, then the dialog's object is
    // destroyed (at the end of the frame). On a dialog not shown it logs "Hide() called when
    // not active" and completes at once.
    virtual engine::Task<> Hide() = 0;
    // The scene component behind the dialog, for engine::Ref handles held across awaits.
    [[nodiscard]] virtual engine::Component& Owner() = 0;
};

template <class TResult>
class IDialog : public virtual IDialog<> {
public:
    using IDialog<>::Hide;
    // The stored result; throws Orvane::Exception "Invalid dialog result" before one was stored.
    [[nodiscard]] virtual TResult Result() const = 0;
    // Stores the result and hides; on a dialog that is not active it does nothing at all.
    virtual engine::Task<> Hide(TResult result) = 0;
};

}  // namespace Orvane
