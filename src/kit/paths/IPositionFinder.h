#pragma once

#include <optional>

#include "platform/core/Vector.h"

namespace Orvane {

// Answers where a mover at position, heading along direction (a unit vector, or nothing when it
// stands), should head next; nothing when the rule finds no target.
class IPositionFinder {
public:
    virtual ~IPositionFinder() = default;

    [[nodiscard]] virtual std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                              std::optional<engine::Vector2> direction) = 0;
};

}  // namespace Orvane
