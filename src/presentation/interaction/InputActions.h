#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "core/input/IInputAction.h"
#include "core/observers/ObserverHandle.h"
#include "presentation/interaction/IInputInteraction.h"

namespace Orvane {

// Runs action whenever its interaction is performed, from inside the interaction's update. Owns
// the interaction.
template <class T>
class ButtonInputAction final : public IInputAction {
public:
    ButtonInputAction(std::shared_ptr<IInputInteraction<T>> interaction, std::function<void(const T&)> action)
        : _interaction(std::move(interaction)) {
        if (!_interaction) throw std::invalid_argument("ButtonInputAction needs an interaction");
        _handle.AddObserver<InputInteractionObserver<T>>(*_interaction, {std::move(action)});
    }

    void ProcessUpdate(float delta) override { _interaction->ProcessUpdate(delta); }
    // Releases the registration, then disposes the interaction.
    void Dispose() override {
        _handle.Dispose();
        _interaction->Dispose();
    }

private:
    std::shared_ptr<IInputInteraction<T>> _interaction;
    ObserverHandle _handle;
};

// Gives action the interaction's value on every update, performed or not. Owns the interaction.
template <class T>
class ValueInputAction final : public IInputAction {
public:
    ValueInputAction(std::shared_ptr<IInputInteraction<T>> interaction, std::function<void(const T&)> action)
        : _interaction(std::move(interaction)), _action(std::move(action)) {
        if (!_interaction) throw std::invalid_argument("ValueInputAction needs an interaction");
    }

    void ProcessUpdate(float delta) override {
        _interaction->ProcessUpdate(delta);
        if (_action) _action(_interaction->Value());
    }
    void Dispose() override { _interaction->Dispose(); }

private:
    std::shared_ptr<IInputInteraction<T>> _interaction;
    std::function<void(const T&)> _action;
};

}  // namespace Orvane
