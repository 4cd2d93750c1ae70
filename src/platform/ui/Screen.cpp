/*
 * Answers screen questions from the render target's current size, asked anew on each call, with
 * one process-wide override that replaces the safe area until it is set back to nullopt.
 */
#include "platform/ui/Screen.h"

#include "platform/render/RenderSystem.h"

namespace engine {
namespace {
std::optional<ScreenArea>& SafeAreaOverride() {
    static std::optional<ScreenArea> area;
    return area;
}
}  // namespace

PixelSize Screen::Size() noexcept { return RenderSystem::TargetSize(); }

ScreenOrientation Screen::Orientation() noexcept {
    const PixelSize size = Size();
    return size.width >= size.height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

ScreenArea Screen::SafeArea() noexcept {
    // The override is returned as given, not clipped to the target.
    if (SafeAreaOverride()) return *SafeAreaOverride();
    const PixelSize size = Size();
    return {0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
}

void Screen::SetSafeAreaForTests(std::optional<ScreenArea> area) noexcept { SafeAreaOverride() = area; }

}  // namespace engine
