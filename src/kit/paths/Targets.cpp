/*
 * Both reads check their source first and throw std::logic_error when it is missing, so a caller
 * never gets a made-up position.
 */
#include "kit/paths/Targets.h"

#include <stdexcept>

namespace Orvane {

engine::Vector2 CallbackTarget::Position() {
    if (!_callback) {
        throw std::logic_error("CallbackTarget has no callback");
    }
    return _callback();
}

engine::Vector2 Physics2DTarget::Position() {
    engine::Body* body = _body.Get();
    if (body == nullptr) {
        throw std::logic_error("Physics2DTarget has no body");
    }
    return body->Position();
}

}  // namespace Orvane
