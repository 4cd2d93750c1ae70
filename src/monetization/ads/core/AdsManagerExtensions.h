/*
 * Gives callers per-format shorthands over IAdsManager, so that they need not name an AdFormat,
 * and adds ad sizes in canvas units. The shorthands are stateless free functions, so the manager's
 * own rules, such as what it does once ads are disabled, reach the caller as they are. The canvas
 * overloads ask the manager for pixels first and divide by the canvas scale afterwards.
 */
#pragma once

#include "monetization/ads/contracts/IAdsManager.h"

namespace engine {
// A forward declaration is enough here, since the header only takes the scaler by reference; the
// .cpp includes the full type.
class CanvasScaler;
}

namespace Orvane::AdsManagerExtensions {

// One call of the manager per shorthand, its answer handed back unchanged.
[[nodiscard]] inline bool IsBannerAdLoaded(const IAdsManager& manager) { return manager.IsAdLoaded(AdFormat::Banner); }
[[nodiscard]] inline bool IsRectAdLoaded(const IAdsManager& manager) { return manager.IsAdLoaded(AdFormat::Rect); }
[[nodiscard]] inline bool IsBannerAdVisible(const IAdsManager& manager) {
    return manager.IsAdVisible(AdFormat::Banner);
}
[[nodiscard]] inline bool IsRectAdVisible(const IAdsManager& manager) { return manager.IsAdVisible(AdFormat::Rect); }
// Screen pixels.
[[nodiscard]] inline engine::Vector2 GetBannerAdSize(const IAdsManager& manager) {
    return manager.GetAdSize(AdFormat::Banner);
}
[[nodiscard]] inline engine::Vector2 GetBannerAdPosition(const IAdsManager& manager) {
    return manager.GetAdPosition(AdFormat::Banner);
}
[[nodiscard]] inline engine::Vector2 GetRectAdPosition(const IAdsManager& manager) {
    return manager.GetAdPosition(AdFormat::Rect);
}
// BaseAdsManager ignores this call once DisableAds has run, so a caller that needs the real state
// reads IsBannerAdVisible afterwards.
inline void SetBannerAdVisible(IAdsManager& manager, bool visible) { manager.SetAdVisible(AdFormat::Banner, visible); }
inline void SetRectAdVisible(IAdsManager& manager, bool visible) { manager.SetAdVisible(AdFormat::Rect, visible); }
inline void SetBannerAdPosition(IAdsManager& manager, AdPosition position) {
    manager.SetAdPosition(AdFormat::Banner, position);
}
inline void SetRectAdPosition(IAdsManager& manager, AdPosition position) {
    manager.SetAdPosition(AdFormat::Rect, position);
}
// The pixel position places the anchor point, not a fixed corner: with anchor (0.5, 0), x = 540
// puts a 320-pixel-wide banner between x = 380 and x = 700.
inline void SetBannerAdPosition(IAdsManager& manager, engine::Vector2 position) {
    manager.SetAdPosition(AdFormat::Banner, position);
}
inline void SetRectAdPosition(IAdsManager& manager, engine::Vector2 position) {
    manager.SetAdPosition(AdFormat::Rect, position);
}
// With BaseAdsManager, this and ShowInterstitialAd answer (Failed, "No ads") after DisableAds,
// without trying to show anything.
inline engine::Task<AdShowResult> ShowAppOpenAd(IAdsManager& manager) {
    return manager.ShowFullScreenAd(AdFormat::AppOpen);
}
inline engine::Task<AdShowResult> ShowInterstitialAd(IAdsManager& manager) {
    return manager.ShowFullScreenAd(AdFormat::Interstitial);
}
inline engine::Task<AdShowResult> ShowRewardedInterstitialAd(IAdsManager& manager) {
    return manager.ShowFullScreenAd(AdFormat::RewardedInterstitial);
}
// Not stopped by DisableAds in BaseAdsManager, unlike app-open and interstitial ads. The reward is
// earned only when the first half of the answer is Completed.
inline engine::Task<AdShowResult> ShowRewardedAd(IAdsManager& manager) {
    return manager.ShowFullScreenAd(AdFormat::Rewarded);
}

// How a canvas scales with the screen: its reference resolution and its match weight (0 follows
// the width, 1 the height).
struct CanvasScaling {
    // Both dimensions need real values before use: left at zero, the division by them yields
    // infinity or NaN and the converted size comes out as (0, 0).
    engine::Vector2 referenceResolution{0.0f, 0.0f};
    float matchWidthOrHeight = 0.0f;
};

// The ad's size in the reference units of a canvas that scales with a screen of screenSize pixels.
[[nodiscard]] engine::Vector2 GetAdSize(const IAdsManager& manager, AdFormat format, const CanvasScaling& scaling,
                                        engine::Vector2 screenSize);
[[nodiscard]] inline engine::Vector2 GetBannerAdSize(const IAdsManager& manager, const CanvasScaling& scaling,
                                                     engine::Vector2 screenSize) {
    return GetAdSize(manager, AdFormat::Banner, scaling, screenSize);
}
// The same for the scaler's canvas on the current screen.
[[nodiscard]] engine::Vector2 GetAdSize(const IAdsManager& manager, AdFormat format,
                                        const engine::CanvasScaler& scaler);
[[nodiscard]] inline engine::Vector2 GetBannerAdSize(const IAdsManager& manager, const engine::CanvasScaler& scaler) {
    return GetAdSize(manager, AdFormat::Banner, scaler);
}

}  // namespace Orvane::AdsManagerExtensions
