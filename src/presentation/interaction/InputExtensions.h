/*
 * Builds input bindings by wrapping: detectors are joined or turned into interactions, and an
 * interaction is bound to a callback as an action. Each wrapper passes updates and Dispose on to
 * what it wraps, so the outermost action is the one to update and dispose.
 */
#pragma once

#include <functional>
#include <memory>

#include "presentation/interaction/InputActions.h"
#include "presentation/interaction/MultiDetector.h"
#include "presentation/interaction/MultiInteraction.h"
#include "presentation/interaction/PressInteraction.h"

namespace Orvane {

// Shorthands that compose detectors, interactions and actions.
struct InputExtensions {
    // The second detector is asked only when the first is not triggered, so put the preferred or
    // cheaper one first.
    [[nodiscard]] static std::shared_ptr<IInputDetector> Or(std::shared_ptr<IInputDetector> detector,
                                                            std::shared_ptr<IInputDetector> other) {
        return std::make_shared<MultiDetector>(std::vector{std::move(detector), std::move(other)});
    }
    // Both members are updated, but the earlier one wins: values (0, 1) and (1, 0) give (0, 1),
    // while (0, 0) and (1, 0) give (1, 0). Bind the result with Poll, as Then would never fire.
    template <class T>
    [[nodiscard]] static std::shared_ptr<IInputInteraction<T>> Or(std::shared_ptr<IInputInteraction<T>> interaction,
                                                                  std::shared_ptr<IInputInteraction<T>> other) {
        return std::make_shared<MultiInteraction<T>>(std::vector{std::move(interaction), std::move(other)});
    }
    [[nodiscard]] static std::shared_ptr<IInputInteraction<bool>> WhenPressed(
        std::shared_ptr<IInputDetector> detector) {
        return std::make_shared<PressInteraction>(std::move(detector));
    }
    // With a duration of 0 it performs on the first triggered update, like WhenPressed.
    [[nodiscard]] static std::shared_ptr<IInputInteraction<bool>> WhenHeld(std::shared_ptr<IInputDetector> detector,
                                                                           float duration) {
        return std::make_shared<HoldInteraction>(std::move(detector), duration);
    }
    // Throws std::invalid_argument for a null interaction, as Poll does.
    template <class T>
    [[nodiscard]] static std::shared_ptr<IInputAction> Then(std::shared_ptr<IInputInteraction<T>> interaction,
                                                            std::function<void(const T&)> action) {
        return std::make_shared<ButtonInputAction<T>>(std::move(interaction), std::move(action));
    }
    // The interaction is updated before its value is read, so action gets this update's value,
    // including the default one at rest.
    template <class T>
    [[nodiscard]] static std::shared_ptr<IInputAction> Poll(std::shared_ptr<IInputInteraction<T>> interaction,
                                                            std::function<void(const T&)> action) {
        return std::make_shared<ValueInputAction<T>>(std::move(interaction), std::move(action));
    }
};

}  // namespace Orvane
