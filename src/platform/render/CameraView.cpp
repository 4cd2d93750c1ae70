/*
 * Converts between world units and target pixels by scaling about the view's centre and flipping
 * y, and finds the size that fits an area.
 */
#include "platform/render/CameraView.h"

#include <algorithm>

namespace engine {

Vector2 CameraView::WorldToScreen(Vector2 world) const {
    const float ppu = PixelsPerUnit();
    return {(world.x - centre.x) * ppu + target.width * 0.5f, target.height * 0.5f - (world.y - centre.y) * ppu};
}

Vector2 CameraView::ScreenToWorld(Vector2 screen) const {
    const float ppu = PixelsPerUnit();
    // A zero scale has no inverse, so every point maps to the centre.
    if (ppu <= 0.0f) return centre;
    return {centre.x + (screen.x - target.width * 0.5f) / ppu, centre.y + (target.height * 0.5f - screen.y) / ppu};
}

float CameraView::SizeToFit(float minWidth, float minHeight, float aspect) {
    if (!(aspect > 0.0f)) return minHeight * 0.5f;
    // For 46 x 26 units, aspect 2 gives max(13, 11.5) = 13, while aspect 1 gives max(13, 23) = 23.
    return std::max(minHeight * 0.5f, minWidth / aspect * 0.5f);
}

}  // namespace engine
