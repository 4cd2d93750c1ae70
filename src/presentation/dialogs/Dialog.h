#pragma once

#include "core/observers/ObserverManager.h"
#include "core/services/Exceptions.h"
#include "platform/scene/Component.h"
#include "presentation/dialogs/IDialog.h"

namespace Orvane {

template <class TResult = void>
class Dialog;

// The base of every dialog: a scene component with an awaitable Show and Hide around optional
// transitions, its own registry of DialogObserver records, and destruction of its object once
// it has hidden. Subclasses only set the factories, observe, and call Hide from their buttons.
//
// A dialog destroyed after it began to show and before it hid (its scene replaced, its parent
// destroyed) still ends its
// story: IsActive becomes false and did-hide is sent from OnDestroy, so Wait completes,
// GetResult fails with "Invalid dialog result" (no result) and trackers pop their screen.
// Show and Hide hold an engine::Ref across their awaits and stop quietly when the dialog went.
// Subclasses that override OnDestroy must call Dialog<>::OnDestroy.
template <>
class Dialog<void> : public engine::Component, public virtual IDialog<>, public ObserverManager<DialogObserver> {
public:
    using ObserverManager<DialogObserver>::AddObserver;
    using ObserverManager<DialogObserver>::DispatchEvent;

    [[nodiscard]] bool IsActive() const override { return _isActive; }
    [[nodiscard]] const TransitionFactory& ShowTransitionFactory() const override { return _showTransitionFactory; }
    void SetShowTransitionFactory(TransitionFactory factory) override { _showTransitionFactory = std::move(factory); }
    [[nodiscard]] const TransitionFactory& HideTransitionFactory() const override { return _hideTransitionFactory; }
    void SetHideTransitionFactory(TransitionFactory factory) override { _hideTransitionFactory = std::move(factory); }
    engine::Task<> Show() override;
    engine::Task<> Hide() override;
    [[nodiscard]] engine::Component& Owner() override { return *this; }

protected:
    void OnDestroy() override;

private:
    bool _isActive = false;
    bool _showStarted = false;  // will-show was sent
    bool _didHide = false;      // did-hide was sent (by Hide or by OnDestroy)
    TransitionFactory _showTransitionFactory;
    TransitionFactory _hideTransitionFactory;
};

// A dialog that hands back a TResult, stored only by Hide(result).
template <class TResult>
class Dialog : public Dialog<>, public virtual IDialog<TResult> {
public:
    using Dialog<>::Hide;

    [[nodiscard]] TResult Result() const override {
        if (!_hasResult) throw Exception("Invalid dialog result");
        return _result;
    }

    engine::Task<> Hide(TResult result) override {
        if (!IsActive()) return engine::CompletedTask();
        _hasResult = true;
        _result = result;
        return Dialog<>::Hide();
    }

private:
    bool _hasResult = false;
    TResult _result{};
};

}  // namespace Orvane
