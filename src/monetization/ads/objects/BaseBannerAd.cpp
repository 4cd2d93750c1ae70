/*
 * Keeps the wanted visibility and placement of a view ad and pushes them to the bridge once
 * Initialize has run. Every setter stores its value first and then calls an Apply method, which
 * returns early before initialization. Points given by callers and points used by the bridge have
 * opposite y directions, so Position and ApplyPlacement convert between them using the screen
 * height, the ad size and the anchor.
 */
#include "monetization/ads/objects/BaseBannerAd.h"

#include <utility>

#include "platform/render/RenderSystem.h"

namespace Orvane::Internal {
namespace {

bool SameVector(engine::Vector2 a, engine::Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }

float ScreenHeight() { return static_cast<float>(engine::RenderSystem::TargetSize().height); }

}  // namespace

BaseBannerAd::BaseBannerAd(IServiceLocator& serviceLocator, std::shared_ptr<IBannerAdBridge> bridge)
    : _bridge(std::move(bridge)) {
    serviceLocator.ResolveInjection(*this, "");
    _useRelativePosition = true;
}

void BaseBannerAd::SetIsVisible(bool visible) {
    const bool old = _isVisible;
    _isVisible = visible;
    // Pushed to the bridge even when the value is unchanged; only the event below depends on a
    // change.
    ApplyVisibility();
    if (_isVisible != old) {
        DispatchEvent([visible](const AdObserver& observer) {
            if (observer.OnVisibilityChanged) {
                observer.OnVisibilityChanged(visible);
            }
        });
    }
}

void BaseBannerAd::SetRelativePosition(AdPosition position) {
    // The mode is tested as well, so asking for the same edge again after SetPosition still
    // switches back to it.
    if (_useRelativePosition && _relativePosition == position) {
        return;
    }
    _relativePosition = position;
    _useRelativePosition = true;
    ApplyPlacement();
}

engine::Vector2 BaseBannerAd::Position() const {
    if (!_useRelativePosition) {
        return _position.value_or(engine::Vector2{0.0f, 0.0f});
    }
    const engine::Vector2 b = _bridge->Position();
    const engine::Vector2 s = _bridge->Size();
    const engine::Vector2 a = Anchor();
    // With a screen height of 1000, a bridge position of (100, 50), a size of (320, 50) and an
    // anchor of (0.5, 1), this gives x = 100 + 160 = 260 and y = 1000 - 50 = 950. ApplyPlacement
    // holds the inverse, so the two must change together.
    return {b.x + a.x * s.x, ScreenHeight() - (b.y + (1.0f - a.y) * s.y)};
}

void BaseBannerAd::SetPosition(engine::Vector2 position) {
    if (!_useRelativePosition && _position && SameVector(*_position, position)) {
        return;
    }
    _position = position;
    _useRelativePosition = false;
    ApplyPlacement();
}

void BaseBannerAd::SetAnchor(engine::Vector2 anchor) {
    if (_anchor && SameVector(*_anchor, anchor)) {
        return;
    }
    _anchor = anchor;
    ApplyPlacement();
}

void BaseBannerAd::Initialize() {
    // The bridge lives as long as this ad, so the callback never outlives it.
    _bridge->Initialize([this](bool loaded, const std::string& message) { OnLoad(loaded, message); });
    // Must be set before the two calls below, which do nothing without it.
    _initialized = true;
    ApplyVisibility();
    ApplyPlacement();
}

void BaseBannerAd::ApplyVisibility() {
    if (!_initialized) {
        return;
    }
    _bridge->SetVisible(_isVisible);
    // A point placement is skipped while the ad is hidden, so it has to be applied again once the
    // ad is shown.
    ApplyPlacement();
}

void BaseBannerAd::ApplyPlacement() {
    if (!_initialized) {
        return;
    }
    if (_useRelativePosition) {
        _bridge->SetPosition(RelativePosition());
        return;
    }
    // The point is converted with the ad's size, so it waits until the ad is loaded and visible;
    // OnLoad and ApplyVisibility try again.
    if (!IsLoaded() || !_isVisible) {
        return;
    }
    const engine::Vector2 p = Position();
    const engine::Vector2 a = Anchor();
    const engine::Vector2 s = _bridge->Size();
    // Undoes the conversion in Position: the point (260, 950) from the example there becomes (260
    // - 160, 1000 - 950 - 0) = (100, 50).
    _bridge->SetPosition(p.x - a.x * s.x, ScreenHeight() - p.y - (1.0f - a.y) * s.y);
}

void BaseBannerAd::OnLoad(bool loaded, const std::string& message) {
    if (loaded) {
        DispatchEvent([](const AdObserver& observer) {
            if (observer.OnLoaded) {
                observer.OnLoaded();
            }
        });
        // A load that finishes while the ad is visible is the moment a stored point can first be
        // applied.
        ApplyPlacement();
        return;
    }
    DispatchEvent([&message](const AdObserver& observer) {
        if (observer.OnFailedToLoad) {
            observer.OnFailedToLoad(message);
        }
    });
}

}  // namespace Orvane::Internal
