#pragma once

#include <functional>
#include <optional>

#include "kit/paths/IMoveAgent.h"
#include "platform/physics/Body.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Orvane {

// Moves a scene transform: its local x and y, with z from zTransformer (the depth of a position),
// asked on every write. The transform is held weakly: using the agent after it was destroyed
// throws std::logic_error. The listener, when given, must outlive the agent.
class OrthoMoveAgent final : public IMoveAgent {
public:
    // Throws std::invalid_argument for an empty zTransformer.
    OrthoMoveAgent(engine::Transform& transform, float speed, std::function<float(engine::Vector2)> zTransformer,
                   IMoveAgentListener* listener);

    [[nodiscard]] float Speed() const override { return _speed; }
    [[nodiscard]] engine::Vector2 Position() const override;
    void SetPosition(engine::Vector2 position) override;
    [[nodiscard]] std::optional<engine::Vector2> Direction() const override { return _direction; }
    void SetDirection(std::optional<engine::Vector2> direction) override;

private:
    [[nodiscard]] engine::Transform& Target() const;

    engine::Ref<engine::Transform> _transform;
    std::function<float(engine::Vector2)> _zTransformer;
    IMoveAgentListener* _listener;
    std::optional<engine::Vector2> _direction;
    float _speed;
};

// Moves a 2D physics body by setting its position. The body is held weakly: using the agent after
// it was destroyed throws std::logic_error. The listener, when given, must outlive the agent.
class Physics2DMoveAgent final : public IMoveAgent {
public:
    Physics2DMoveAgent(engine::Body& body, float speed, IMoveAgentListener* listener);

    [[nodiscard]] float Speed() const override { return _speed; }
    [[nodiscard]] engine::Vector2 Position() const override;
    void SetPosition(engine::Vector2 position) override;
    [[nodiscard]] std::optional<engine::Vector2> Direction() const override { return _direction; }
    void SetDirection(std::optional<engine::Vector2> direction) override;

private:
    [[nodiscard]] engine::Body& Target() const;

    engine::Ref<engine::Body> _body;
    IMoveAgentListener* _listener;
    std::optional<engine::Vector2> _direction;
    float _speed;
};

}  // namespace Orvane
