/*
 * Converts an ad's pixel size into canvas units: the manager gives the pixels, the canvas settings
 * give the scale, and the scaler overload feeds the screen's current size into the other.
 */
#include "monetization/ads/core/AdsManagerExtensions.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace Orvane::AdsManagerExtensions {

engine::Vector2 GetAdSize(const IAdsManager& manager, AdFormat format, const CanvasScaling& scaling,
                          engine::Vector2 screenSize) {
    const engine::Vector2 size = manager.GetAdSize(format);
    const float m = scaling.matchWidthOrHeight;
    // A straight blend of the two ratios, as the canvas scaler does.
    const float scale = (1.0f - m) * (screenSize.x / scaling.referenceResolution.x) +
                        m * (screenSize.y / scaling.referenceResolution.y);
    // Written as a negation so that NaN, as from 0/0 with an empty reference and screen, also ends
    // here. Otherwise, reference 1080x1920, screen 2160x2880 and match 0.5 give 1.0 + 0.75 = 1.75,
    // so 700 pixels become 400 units.
    if (!(scale > 0.0f)) {
        return {0.0f, 0.0f};
    }
    return {size.x / scale, size.y / scale};
}

engine::Vector2 GetAdSize(const IAdsManager& manager, AdFormat format, const engine::CanvasScaler& scaler) {
    const engine::PixelSize screen = engine::Screen::Size();
    return GetAdSize(manager, format, CanvasScaling{scaler.ReferenceResolution(), scaler.MatchWidthOrHeight()},
                     {static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

}  // namespace Orvane::AdsManagerExtensions
