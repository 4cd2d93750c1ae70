#pragma once

#include <cstdint>

#include "platform/core/Vector.h"

namespace engine {

// One pointer event as an interface component receives it. Positions are screen pixels from the
// top-left corner, y down (as Input reports them).
struct PointerEventData {
    std::int64_t pointerId = 0;
    Vector2 position{0.0f, 0.0f};
    Vector2 pressPosition{0.0f, 0.0f};  // where the press began
    Vector2 delta{0.0f, 0.0f};          // movement since the previous event of this pointer
};

// Implemented by interface components that react to pointers. The router gives each event to
// the first component implementing it on the front-most raycast target under the pointer or on
// that object's nearest ancestor that has one:
// - down: on the press; that component then receives this pointer's drags and its up, wherever
//   the pointer goes;
// - click: after the up, when the pointer is released over the same component;
// - enter / exit: when the pointer's front-most component changes (exit also after an up).
// Handlers run inside the frame's input phase; they may create and destroy objects (a destroyed
// receiver simply gets no further events).
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace engine
