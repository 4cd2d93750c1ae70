#pragma once

#include <functional>
#include <string>

#include "core/observers/ObserverManager.h"
#include "monetization/ads/contracts/AdResult.h"
#include "platform/core/Task.h"
#include "platform/core/Vector.h"

namespace Orvane::Internal {

// What one ad object tells its observers; every callback optional.
struct AdObserver {
    std::function<void()> OnLoaded;
    std::function<void(const std::string&)> OnFailedToLoad;
    // A view ad was shown or hidden.
    std::function<void(bool)> OnVisibilityChanged;
};

// One ad object of the ads service, one per format.
class IAd : public virtual IObserverManager<AdObserver> {
public:
    ~IAd() override = default;

    // An ad is ready to show.
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    // Hooks the ad to its SDK bridge; may start loading on its own.
    virtual void Initialize() = 0;
    // True when an ad is ready.
    virtual engine::Task<bool> Load() = 0;
    virtual void Dispose() = 0;
};

// A view ad. Positions are screen pixels with the origin at the bottom-left corner, y up; the
// anchor is the point of the ad that Position refers to, as fractions of its size from its
// bottom-left corner.
class IBannerAd : public virtual IAd {
public:
    [[nodiscard]] virtual bool IsVisible() const = 0;
    virtual void SetIsVisible(bool visible) = 0;
    [[nodiscard]] virtual AdPosition RelativePosition() const = 0;
    virtual void SetRelativePosition(AdPosition position) = 0;
    [[nodiscard]] virtual engine::Vector2 Position() const = 0;
    virtual void SetPosition(engine::Vector2 position) = 0;
    [[nodiscard]] virtual engine::Vector2 Anchor() const = 0;
    virtual void SetAnchor(engine::Vector2 anchor) = 0;
    [[nodiscard]] virtual engine::Vector2 Size() const = 0;
};

// A full-screen ad. Refusals and missing ads are answered, never raised.
class IFullScreenAd : public virtual IAd {
public:
    virtual engine::Task<AdShowResult> Show() = 0;
};

}  // namespace Orvane::Internal
