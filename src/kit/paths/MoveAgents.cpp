/*
 * Gives movement code one way to drive either a scene transform or a physics body. Position reads
 * and writes go through Target(), which resolves the reference anew on each call, so a destroyed
 * object is noticed at the next access. The direction is only remembered in the agent and does not
 * touch the object. Listeners are called after the new position or direction is in place.
 */
#include "kit/paths/MoveAgents.h"

#include <stdexcept>

namespace Orvane {

namespace {

// Stores a new direction unless it equals the old one; true when it changed.
bool ChangeDirection(std::optional<engine::Vector2>& stored, std::optional<engine::Vector2> value) {
    if (!stored && !value) {
        return false;
    }
    // The limit applies to the squared length, so directions less than 1e-5 apart count as equal.
    // The stored value then stays as it was, so a slow drift adds up against it and is reported
    // once it passes the limit.
    if (stored && value && (*stored - *value).SqrMagnitude() < 1e-10f) {
        return false;
    }
    stored = value;
    return true;
}

}  // namespace

OrthoMoveAgent::OrthoMoveAgent(engine::Transform& transform, float speed,
                               std::function<float(engine::Vector2)> zTransformer, IMoveAgentListener* listener)
    : _transform(transform), _zTransformer(std::move(zTransformer)), _listener(listener), _speed(speed) {
    // The member is tested because the parameter has already been moved from.
    if (!_zTransformer) {
        throw std::invalid_argument("OrthoMoveAgent needs a zTransformer");
    }
}

engine::Transform& OrthoMoveAgent::Target() const {
    engine::Transform* transform = _transform.Get();
    if (transform == nullptr) {
        throw std::logic_error("OrthoMoveAgent: the transform was destroyed");
    }
    return *transform;
}

engine::Vector2 OrthoMoveAgent::Position() const { return Target().LocalPosition().XY(); }

void OrthoMoveAgent::SetPosition(engine::Vector2 position) {
    Target().SetLocalPosition(engine::Vector3::FromXY(position, _zTransformer(position)));
    // Sent for each write, even one that repeats the current position, whereas SetDirection
    // reports changes only.
    if (_listener != nullptr) {
        _listener->OnPositionChanged(*this);
    }
}

void OrthoMoveAgent::SetDirection(std::optional<engine::Vector2> direction) {
    if (ChangeDirection(_direction, direction) && _listener != nullptr) {
        _listener->OnDirectionChanged(*this);
    }
}

Physics2DMoveAgent::Physics2DMoveAgent(engine::Body& body, float speed, IMoveAgentListener* listener)
    : _body(body), _listener(listener), _speed(speed) {}

engine::Body& Physics2DMoveAgent::Target() const {
    engine::Body* body = _body.Get();
    if (body == nullptr) {
        throw std::logic_error("Physics2DMoveAgent: the body was destroyed");
    }
    return *body;
}

engine::Vector2 Physics2DMoveAgent::Position() const { return Target().Position(); }

void Physics2DMoveAgent::SetPosition(engine::Vector2 position) {
    Target().SetPosition(position);
    if (_listener != nullptr) {
        _listener->OnPositionChanged(*this);
    }
}

void Physics2DMoveAgent::SetDirection(std::optional<engine::Vector2> direction) {
    if (ChangeDirection(_direction, direction) && _listener != nullptr) {
        _listener->OnDirectionChanged(*this);
    }
}

}  // namespace Orvane
