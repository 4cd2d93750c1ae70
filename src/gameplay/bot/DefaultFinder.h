#pragma once

#include <optional>

#include "kit/paths/IPositionFinder.h"
#include "platform/core/Vector.h"

namespace App {

// Base of the computer player's position finders: besides Find, a finder tells the movement
// processors which target it is holding (to detect arrival) and whether it still looks for one
// (false once it has given up; it never turns true again).
class DefaultFinder : public Orvane::IPositionFinder {
public:
    // The base holds no target and does not look for one; the concrete finders override both.
    [[nodiscard]] virtual std::optional<engine::Vector2> TargetPosition() const { return _targetPosition; }
    [[nodiscard]] virtual bool CouldLookingForTarget() const { return _couldLookingForTarget; }
    virtual void SetCouldLookingForTarget(bool value) { _couldLookingForTarget = value; }

    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override = 0;

private:
    std::optional<engine::Vector2> _targetPosition;
    bool _couldLookingForTarget = false;
};

// Never finds anything. Seen by a processor it holds no target and does not look for one, so a
// processor whose finders are all of this kind gives up at its first update.
class DefaultNullPositionFinder final : public DefaultFinder {
public:
    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2, std::optional<engine::Vector2>) override {
        return std::nullopt;
    }
};

}  // namespace App
