#pragma once

#include <string_view>

namespace engine {
class Canvas;
}

namespace Orvane {

// The stack of the canvases of the screens that are alive: each screen pushes its canvas when it
// is created and pops it when it is destroyed; dialogs and pop-ups go under the canvas on top.
class ICanvasManager {
public:
    using ServiceInterface = ICanvasManager;
    static constexpr std::string_view ServiceName = "Orvane.ICanvasManager";

    virtual ~ICanvasManager() = default;

    // The canvas on top (not removed): nullptr when that canvas has been destroyed since it was
    // pushed (its screen has not popped it yet). Throws std::logic_error "Stack empty." on an
    // empty stack.
    [[nodiscard]] virtual engine::Canvas* CurrentCanvas() const = 0;
    // The stack holds a weak reference only; the canvas belongs to its scene.
    virtual void PushCanvas(engine::Canvas& canvas) = 0;
    // Removes the top canvas, whichever it is; throws std::logic_error "Stack empty." on an
    // empty stack (which stays empty).
    virtual void PopCanvas() = 0;
};

}  // namespace Orvane
