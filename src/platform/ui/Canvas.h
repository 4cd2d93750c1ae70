#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/RenderDevice.h"
#include "platform/scene/Component.h"

namespace engine {

// Scales a canvas with the screen: the scale factor blends the width and height ratios of the
// screen to the reference resolution linearly, (1 - m) * (W / rx) + m * (H / ry), where the
// match weight m is 0 to follow the width and 1 to follow the height.
class CanvasScaler final : public Component {
public:
    [[nodiscard]] Vector2 ReferenceResolution() const noexcept { return _referenceResolution; }
    // Components at or below zero are refused (kept as they were).
    void SetReferenceResolution(Vector2 resolution) noexcept;
    [[nodiscard]] float MatchWidthOrHeight() const noexcept { return _match; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float match) noexcept;

    // Screen pixels per canvas unit for a screen of this size; 1 for an empty screen.
    [[nodiscard]] float ScaleFactor(PixelSize screen) const noexcept;

private:
    Vector2 _referenceResolution{1280.0f, 720.0f};
    float _match = 0.5f;
};

// A screen-space canvas: interface objects below it are laid out in its rectangle (the whole
// screen, in canvas units) and drawn after the world, canvases in ascending SortingOrder (ties:
// the one enabled first below). A canvas under another canvas is drawn as part of its parent.
// Without a CanvasScaler on its object a canvas unit is one pixel.
class Canvas final : public Component {
public:
    [[nodiscard]] int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }

    [[nodiscard]] float ScaleFactor() const noexcept;
    [[nodiscard]] float ScaleFactor(PixelSize screen) const noexcept;
    // The canvas's size in canvas units for the current screen.
    [[nodiscard]] Vector2 Size() const noexcept;

    // True when no canvas sits above this one.
    [[nodiscard]] bool IsRootCanvas() const;

    // The enabled root canvases, back to front (drawing order). The list is fresh each call.
    [[nodiscard]] static std::vector<Canvas*> RootCanvases();
    // The same into a caller's list (cleared first), so a frame's pass reuses its storage.
    static void RootCanvases(std::vector<Canvas*>& roots);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    std::uint64_t _sequence = 0;
};

}  // namespace engine
