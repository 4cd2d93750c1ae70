#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "monetization/AdFormat.h"
#include "monetization/AdNetwork.h"
#include "monetization/ads/contracts/AdResult.h"
#include "platform/core/Task.h"
#include "platform/core/Vector.h"

namespace Orvane::Internal {

class IBannerAd;
class IFullScreenAd;

// Hears the revenue of every paid impression; the ads service implements it.
class IAdListener {
public:
    virtual ~IAdListener() = default;

    virtual void OnAdPaid(AdNetwork mediationNetwork, std::string_view monetizationNetwork, double revenue,
                          std::string_view currencyCode, AdFormat format, std::string_view adUnit) = 0;
};

// The mediation back end of the ads service: starts the SDK and builds one ad object per format.
class IAdsBridge {
public:
    virtual ~IAdsBridge() = default;

    // True when the SDK reports a successful start. The listener must outlive the bridge's use of
    // it (the ads service and its bridge live together).
    virtual engine::Task<bool> Initialize(IAdListener& listener) = 0;
    virtual engine::Task<> OpenInspector() = 0;
    // Each call builds a new object.
    virtual std::shared_ptr<IBannerAd> CreateBannerAd() = 0;
    virtual std::shared_ptr<IBannerAd> CreateRectAd() = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateAppOpenAd() = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateInterstitialAd() = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateRewardedInterstitialAd() = 0;
    virtual std::shared_ptr<IFullScreenAd> CreateRewardedAd() = 0;
};

// The SDK side of one full-screen ad unit.
class IFullScreenAdBridge {
public:
    virtual ~IFullScreenAdBridge() = default;

    // Subscribes the SDK's events of the format; once, after the SDK was started.
    virtual void Initialize() = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    // One pending load at a time: (ok, the SDK's message when not).
    virtual engine::Task<AdLoadResult> Load() = 0;
    // Called only when IsLoaded; one pending show at a time.
    virtual engine::Task<AdShowResult> Show() = 0;
    virtual void Dispose() = 0;
};

// The SDK side of one view ad unit. Position is the ad's top-left corner in the SDK's layout and
// Size its size, both times the screen density (screen pixels, y down).
class IBannerAdBridge {
public:
    using LoadCallback = std::function<void(bool loaded, const std::string& message)>;

    virtual ~IBannerAdBridge() = default;

    // Creates the view in the SDK; the callback hears every load and load failure after that.
    virtual void Initialize(LoadCallback loadCallback) = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    [[nodiscard]] virtual engine::Vector2 Position() const = 0;
    [[nodiscard]] virtual engine::Vector2 Size() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Throws std::out_of_range for a value other than Top and Bottom.
    virtual void SetPosition(AdPosition position) = 0;
    // The top-left corner, y down, passed to the SDK unchanged.
    virtual void SetPosition(float x, float y) = 0;
    virtual void Dispose() = 0;
};

// A pre-bid step that a full-screen bridge may await before it asks the SDK to load.
class IAmazonAdLoader {
public:
    // (ok, payload); the payload is none when there is nothing to pass on.
    using Result = std::pair<bool, std::optional<std::string>>;

    virtual ~IAmazonAdLoader() = default;

    virtual engine::Task<Result> Load() = 0;
};

}  // namespace Orvane::Internal
