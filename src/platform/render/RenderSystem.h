#pragma once

#include "platform/render/Color.h"
#include "platform/render/RenderDevice.h"
#include "platform/scene/FrameLoop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class RenderContext;
class Renderer;
class Window;

// What the last frame drew, for benchmarks and tests.
struct RenderStats {
    int renderers = 0;  // drawn this frame
    int drawCalls = 0;  // SDL copies and fills issued
};

// Draws the scene's renderers through the main camera. Renderers list themselves here while
// active and enabled (Renderer::OnEnable / OnDisable), in O(1); the list stays in drawing order
// from frame to frame and each draw only mends what moved or was listed since (see Renderer
// for the order).
class RenderSystem {
public:
    // Hooks RenderFrame(window) into the frame loop's render phase. The window must outlive
    // the registration; drop the registration before the window.
    static PhaseRegistration Attach(Window& window);

    // One frame: clears to the main camera's background colour (black without a camera), draws
    // every listed renderer in order and presents.
    static void RenderFrame(Window& window);
    // A screen-space pass drawn after the world renderers and before presenting, with or without
    // a camera (the UI canvases). One pass at a time: setting another replaces it, an empty
    // function removes it.
    using OverlayPass = std::function<void(const std::shared_ptr<RenderDevice>& device, PixelSize target)>;
    static void SetOverlayPass(OverlayPass pass);

    // Draws the listed renderers into a context without clearing or presenting.
    static void DrawRenderers(RenderContext& context);

    // The renderers in drawing order (a fresh copy, sorted now unless a draw is running).
    [[nodiscard]] static std::vector<Renderer*> SortedRenderers();
    [[nodiscard]] static const RenderStats& LastFrame() noexcept;

    // The size of the target drawn last (or attached), which cameras use for their aspect;
    // 1280 x 720 until a target is known.
    [[nodiscard]] static PixelSize TargetSize() noexcept;
    static void SetTargetSize(PixelSize size) noexcept;

    // Counts the times the device lost the content of its render targets (SDL reports it as an
    // event, which Input passes on); caches drawn into targets compare it and redraw.
    [[nodiscard]] static std::uint64_t TargetsResetEpoch() noexcept;
    static void NotifyTargetsReset() noexcept;

    // Bookkeeping for Renderer; not for other callers.
    static void Register(Renderer& renderer);
    static void Unregister(Renderer& renderer);
    static std::uint64_t NextSequence() noexcept;

private:
    struct Order;
};

}  // namespace engine
