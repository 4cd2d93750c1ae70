/*
 * Drives the SDK's banner and medium-rectangle views through one shared base, which picks the
 * matching SDK call by the stored kind on each operation. Initialize subscribes to the kind's load
 * events and then runs the subclass's Create, so results flow from the SDK through the handlers
 * into the cached state and on to the caller's callback. Getters answer from that cached state and
 * do not ask the SDK. Dispose destroys the SDK view, while the subscriptions last until the
 * destructor.
 */
#include "monetization/ads/applovin/AppLovinViewAdBridges.h"

#include <stdexcept>
#include <utility>

#include "platform/render/RenderSystem.h"

namespace Orvane::Internal {

// The size is fixed here from the density at construction and not recomputed on load. A 300 x 250
// rectangle at density 2 reports 600 x 500.
AppLovinViewAdBridge::AppLovinViewAdBridge(engine::MaxAdKind kind, std::string id, engine::Vector2 unscaledSize)
    : _id(std::move(id)), _kind(kind), _size(unscaledSize * engine::MaxSdkUtils::GetScreenDensity()) {}

AppLovinViewAdBridge::~AppLovinViewAdBridge() {
    auto& group = engine::MaxSdkCallbacks::Group(_kind);
    group.OnAdLoadedEvent.Remove(_loadedSubscription);
    group.OnAdLoadFailedEvent.Remove(_failedSubscription);
}

void AppLovinViewAdBridge::Initialize(LoadCallback loadCallback) {
    auto& group = engine::MaxSdkCallbacks::Group(_kind);
    // The handlers end with the bridge (destructor), so capturing it is safe; each format has one
    // ad unit, so they ignore the id the event carries.
    _loadedSubscription = group.OnAdLoadedEvent.Add([this, loadCallback](const std::string&, const engine::MaxAdInfo&) {
        // State is updated before the callback runs, so a callback that asks IsLoaded or Position
        // already sees this load.
        _isLoaded = true;
        // The layout is read again on each load, and this is the one place that writes _position,
        // which stays (0, 0) until the first load. A layout at (10, 20) with density 3 is stored
        // as (30, 60).
        const engine::MaxRect layout = _kind == engine::MaxAdKind::MRec ? engine::MaxSdk::GetMRecLayout(_id)
                                                                        : engine::MaxSdk::GetBannerLayout(_id);
        const float density = engine::MaxSdkUtils::GetScreenDensity();
        _position = {layout.x * density, layout.y * density};
        if (loadCallback) {
            loadCallback(true, "");
        }
    });
    // A failure only reports its message. _isLoaded keeps its value, so a view that loaded once
    // still counts as loaded after a failed refresh.
    _failedSubscription =
        group.OnAdLoadFailedEvent.Add([loadCallback](const std::string&, const engine::MaxErrorInfo& error) {
            if (loadCallback) {
                loadCallback(false, error.Message);
            }
        });
    // Creation comes last so that a load event it leads to finds both handlers subscribed.
    Create();
}

void AppLovinViewAdBridge::SetVisible(bool visible) {
    const bool rect = _kind == engine::MaxAdKind::MRec;
    if (visible) {
        rect ? engine::MaxSdk::ShowMRec(_id) : engine::MaxSdk::ShowBanner(_id);
    } else {
        rect ? engine::MaxSdk::HideMRec(_id) : engine::MaxSdk::HideBanner(_id);
    }
}

void AppLovinViewAdBridge::SetPosition(AdPosition position) {
    // Other positions have no mapping below, so they are refused before the SDK is called.
    if (position != AdPosition::Top && position != AdPosition::Bottom) {
        throw std::out_of_range("position");
    }
    const bool top = position == AdPosition::Top;
    if (_kind == engine::MaxAdKind::MRec) {
        engine::MaxSdk::UpdateMRecPosition(
            _id, top ? engine::AdViewPosition::TopCenter : engine::AdViewPosition::BottomCenter);
    } else {
        engine::MaxSdk::UpdateBannerPosition(
            _id, top ? engine::BannerPosition::TopCenter : engine::BannerPosition::BottomCenter);
    }
}

// The coordinates go to the SDK as given, without the density factor that Position applies to the
// layout it reports.
void AppLovinViewAdBridge::SetPosition(float x, float y) {
    if (_kind == engine::MaxAdKind::MRec) {
        engine::MaxSdk::UpdateMRecPosition(_id, x, y);
    } else {
        engine::MaxSdk::UpdateBannerPosition(_id, x, y);
    }
}

void AppLovinViewAdBridge::Dispose() {
    if (_kind == engine::MaxAdKind::MRec) {
        engine::MaxSdk::DestroyMRec(_id);
    } else {
        engine::MaxSdk::DestroyBanner(_id);
    }
}

AppLovinBannerAdBridge::AppLovinBannerAdBridge(std::string id, bool isAdaptive)
    : AppLovinViewAdBridge(engine::MaxAdKind::Banner, std::move(id), UnscaledSize(isAdaptive)),
      _isAdaptive(isAdaptive) {}

// Static because it runs in the constructor's initializer list, before the base class and
// _isAdaptive exist.
engine::Vector2 AppLovinBannerAdBridge::UnscaledSize(bool isAdaptive) {
    if (isAdaptive) {
        return {static_cast<float>(engine::RenderSystem::TargetSize().width),
                engine::MaxSdkUtils::GetAdaptiveBannerHeight(-1.0f)};
    }
    return engine::MaxSdkUtils::IsTablet() ? engine::Vector2{728.0f, 90.0f} : engine::Vector2{320.0f, 50.0f};
}

void AppLovinBannerAdBridge::Create() {
    engine::MaxSdk::CreateBanner(_id, engine::BannerPosition::BottomCenter);
    engine::MaxSdk::SetBannerExtraParameter(_id, "adaptive_banner", _isAdaptive ? "true" : "false");
    if (!_isAdaptive) {
        engine::MaxSdk::SetBannerWidth(_id, 320.0f);
    }
}

AppLovinRectAdBridge::AppLovinRectAdBridge(std::string id)
    : AppLovinViewAdBridge(engine::MaxAdKind::MRec, std::move(id), {300.0f, 250.0f}) {}

void AppLovinRectAdBridge::Create() { engine::MaxSdk::CreateMRec(_id, engine::AdViewPosition::BottomCenter); }

}  // namespace Orvane::Internal
