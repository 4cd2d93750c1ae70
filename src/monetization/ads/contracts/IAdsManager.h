#pragma once

#include <functional>
#include <string_view>

#include "core/observers/ObserverManager.h"
#include "monetization/AdFormat.h"
#include "monetization/ads/contracts/AdResult.h"
#include "platform/core/Task.h"
#include "platform/core/Vector.h"

namespace Orvane {

// What the ads service tells its observers; every callback optional.
struct AdsManagerObserver {
    // The ad of a format has just loaded.
    std::function<void(AdFormat)> OnLoaded;
    // A view ad was shown or hidden.
    std::function<void(AdFormat, bool)> OnVisibilityChanged;
};

// The ads service: six formats, two view ads (Banner, Rect) beside the game and four full-screen
// ads. Full-screen requests answer (AdResult, message) and never fail for ordinary outcomes. Main
// thread only.
class IAdsManager : public virtual IObserverManager<AdsManagerObserver> {
public:
    using ServiceInterface = IAdsManager;
    static constexpr std::string_view ServiceName = "Orvane.IAdsManager";

    ~IAdsManager() override = default;

    // The point of the banner (or rectangle) that its position refers to, as fractions of its size
    // from its bottom-left corner.
    [[nodiscard]] virtual engine::Vector2 BannerAdAnchor() const = 0;
    virtual void SetBannerAdAnchor(engine::Vector2 anchor) = 0;
    [[nodiscard]] virtual engine::Vector2 RectAdAnchor() const = 0;
    virtual void SetRectAdAnchor(engine::Vector2 anchor) = 0;

    // Memoised start: the first call's time-out (seconds of game time) and callback count, every
    // call awaits that run. The callback, when given, is called exactly once: with the SDK's answer,
    // or with false when the time-out came first.
    virtual engine::Task<> Initialize(float timeOut, std::function<void(bool)> callback) = 0;
    // Opens the back end's inspector.
    virtual engine::Task<> OpenInspector() = 0;
    // Switches the view ads, app-open and interstitial ads off for the rest of the run.
    virtual void DisableAds() = 0;

    [[nodiscard]] virtual bool IsAdLoaded(AdFormat format) const = 0;
    // False for a full-screen format.
    [[nodiscard]] virtual bool IsAdVisible(AdFormat format) const = 0;
    // Screen pixels; (0, 0) for a full-screen format.
    [[nodiscard]] virtual engine::Vector2 GetAdSize(AdFormat format) const = 0;
    [[nodiscard]] virtual engine::Vector2 GetAdPosition(AdFormat format) const = 0;
    // The three commands throw "Invalid ad format" for a full-screen format.
    virtual void SetAdVisible(AdFormat format, bool visible) = 0;
    virtual void SetAdPosition(AdFormat format, AdPosition position) = 0;
    // Screen pixels, bottom-left origin, y up.
    virtual void SetAdPosition(AdFormat format, engine::Vector2 position) = 0;

    // The full-screen request. A view format fails the task with "Invalid ad format".
    virtual engine::Task<AdShowResult> ShowFullScreenAd(AdFormat format) = 0;

    virtual void Dispose() = 0;
};

}  // namespace Orvane
