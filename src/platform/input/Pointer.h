#pragma once

#include "platform/core/Vector.h"

#include <cstdint>

namespace engine {

enum class PointerPhase { Down, Move, Up };

// A touch or the mouse (pointer id 0, left button). Positions are screen pixels from the
// render target's top-left corner, y down.
struct PointerEvent {
    std::int64_t pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position{0.0f, 0.0f};
};

}  // namespace engine
