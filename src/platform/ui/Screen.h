#pragma once

#include <optional>

#include "platform/render/RenderDevice.h"

namespace engine {

// A rectangle of the screen in pixels, measured from the bottom-left corner, y up.
struct ScreenArea {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend constexpr bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

enum class ScreenOrientation { Portrait, Landscape };

// The facts a phone gives about its screen, answered for the render target.
class Screen {
public:
    // The render target's size in pixels (the window, or the headless surface).
    [[nodiscard]] static PixelSize Size() noexcept;
    [[nodiscard]] static int Width() noexcept { return Size().width; }
    [[nodiscard]] static int Height() noexcept { return Size().height; }
    // Landscape when the target is at least as wide as it is high.
    [[nodiscard]] static ScreenOrientation Orientation() noexcept;

    // The part not covered by notches and rounded corners: the whole target here, unless a
    // test set one.
    [[nodiscard]] static ScreenArea SafeArea() noexcept;
    static void SetSafeAreaForTests(std::optional<ScreenArea> area) noexcept;
};

}  // namespace engine
