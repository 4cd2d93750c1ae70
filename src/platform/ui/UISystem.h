#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Vector.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/render/RenderDevice.h"

namespace engine {

class GameObject;
class RenderDevice;

// While it lives, pointer events from Input reach the interface and the canvases are drawn
// after the world. Move-only; keep one for the run (main) or per test.
class [[nodiscard]] UIAttachment {
public:
    UIAttachment() = default;
    // A moved-from attachment no longer owns the drawing pass, so its end leaves it in place.
    UIAttachment(UIAttachment&& other) noexcept;
    UIAttachment& operator=(UIAttachment&& other) noexcept;
    ~UIAttachment();

    void Reset();

private:
    friend class UISystem;
    PointerSubscription _pointers;
    bool _drawing = false;
};

// What one canvas pass did, for benchmarks and tests.
struct UIStats {
    int canvases = 0;
    int graphics = 0;
    int drawCalls = 0;
};

// The interface's router and drawing pass over the root canvases (Canvas::RootCanvases).
class UISystem {
public:
    static UIAttachment Attach();

    // Draws every root canvas, back to front; inside a canvas an object draws before its
    // children and children in order, so later siblings cover earlier ones. Only objects active
    // in the hierarchy with enabled graphics draw.
    static void Draw(const std::shared_ptr<RenderDevice>& device, PixelSize target);
    [[nodiscard]] static const UIStats& LastDraw() noexcept;

    // Routes one pointer event (see IPointerHandler). Input calls it through the attachment;
    // tests may call it directly.
    static void Route(const PointerEvent& event);

    // The front-most raycast target under a screen point (pixels, y down), or nullptr.
    [[nodiscard]] static GameObject* RaycastAt(Vector2 position);

    // The screen centre (pixels, y down) of the front-most active interface object called name,
    // or nullopt when no active object of a root canvas has that name.
    [[nodiscard]] static std::optional<Vector2> FindObjectCenter(std::string_view name);

    // Forgets pressed and hovered pointers (test set-up).
    static void Reset();
};

}  // namespace engine
