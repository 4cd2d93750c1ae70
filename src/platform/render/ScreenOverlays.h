#pragma once

#include "platform/render/RenderDevice.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// Keeps a screen overlay registered while it lives; destroying or resetting it unregisters.
class [[nodiscard]] OverlayRegistration {
public:
    OverlayRegistration() = default;
    OverlayRegistration(OverlayRegistration&& other) noexcept;
    OverlayRegistration& operator=(OverlayRegistration&& other) noexcept;
    OverlayRegistration(const OverlayRegistration&) = delete;
    OverlayRegistration& operator=(const OverlayRegistration&) = delete;
    ~OverlayRegistration();

    void Reset() noexcept;
    [[nodiscard]] bool Active() const noexcept { return _id != 0; }

private:
    friend class ScreenOverlays;
    explicit OverlayRegistration(std::uint64_t id) noexcept : _id(id) {}

    std::uint64_t _id = 0;
};

// Things the platform itself draws over every frame in screen pixels (top-left origin, y down),
// after the world and everything else, just before the frame is presented: an SDK's full-screen
// placeholder, for one. Drawn in registration order.
class ScreenOverlays {
public:
    using DrawFunction = std::function<void(const std::shared_ptr<RenderDevice>& device, PixelSize size)>;

    // The function must stay valid while the registration lives.
    static OverlayRegistration Add(DrawFunction draw);
    // Draws every registered overlay; called by the render system once per frame.
    static void DrawAll(const std::shared_ptr<RenderDevice>& device, PixelSize size);
    [[nodiscard]] static std::size_t Count() noexcept;

private:
    friend class OverlayRegistration;
    static void Remove(std::uint64_t id) noexcept;
};

}  // namespace engine
