#pragma once

#include <functional>

#include "kit/paths/ITarget.h"
#include "platform/physics/Body.h"
#include "platform/scene/Ref.h"

namespace Orvane {

// A target whose position is a callback's answer, asked at every read. Reading with an empty
// callback throws std::logic_error.
class CallbackTarget final : public ITarget {
public:
    explicit CallbackTarget(std::function<engine::Vector2()> callback) : _callback(std::move(callback)) {}

    [[nodiscard]] engine::Vector2 Position() override;

private:
    std::function<engine::Vector2()> _callback;
};

// A target at a 2D physics body's current position. The body is held weakly; reading after it
// was destroyed (or with none) throws std::logic_error.
class Physics2DTarget final : public ITarget {
public:
    explicit Physics2DTarget(engine::Ref<engine::Body> body) : _body(body) {}

    [[nodiscard]] engine::Vector2 Position() override;

private:
    engine::Ref<engine::Body> _body;
};

}  // namespace Orvane
