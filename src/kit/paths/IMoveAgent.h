#pragma once

#include <optional>

#include "platform/core/Vector.h"

namespace Orvane {

// Something a movement processor moves: a transform, a body.
class IMoveAgent {
public:
    virtual ~IMoveAgent() = default;

    // World units per second.
    [[nodiscard]] virtual float Speed() const = 0;
    [[nodiscard]] virtual engine::Vector2 Position() const = 0;
    // Tells the listener on every write.
    virtual void SetPosition(engine::Vector2 position) = 0;
    // The unit vector the agent heads along; nothing when it stands.
    [[nodiscard]] virtual std::optional<engine::Vector2> Direction() const = 0;
    // Tells the listener only when the value changes (beyond 1e-10 squared).
    virtual void SetDirection(std::optional<engine::Vector2> direction) = 0;
};

// Hears an agent's changes, right after they are made.
class IMoveAgentListener {
public:
    virtual ~IMoveAgentListener() = default;

    virtual void OnPositionChanged(IMoveAgent& agent) = 0;
    virtual void OnDirectionChanged(IMoveAgent& agent) = 0;
};

}  // namespace Orvane
