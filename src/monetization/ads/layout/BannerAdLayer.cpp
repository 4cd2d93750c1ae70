/*
 * Sizes the object's own RectTransform so that other UI leaves space for the banner. Awake
 * resolves the ads service, registers one callback for load and visibility events, then calls
 * Refresh; after that, Refresh runs only when one of those events concerns AdFormat::Banner.
 * BannerHeight dereferences _adsManager without a test of its own, so it must be reached only
 * through Refresh, which returns early while the service is null.
 */
#include "monetization/ads/layout/BannerAdLayer.h"

#include "core/services/ServiceLocator.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "monetization/ads/core/AdsManagerExtensions.h"
#include "platform/core/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

void BannerAdLayer::DeclareInjections(InjectTable<BannerAdLayer>& table) {
    table.Field(&BannerAdLayer::_adsManager, "");
}

void BannerAdLayer::Awake() {
    ServiceLocator::Instance().ResolveInjection(*this, "");
    if (_adsManager == nullptr) {
        engine::Console::Error("BannerAdLayer on '" + GetGameObject().Name() +
                               "': the ads service (IAdsManager) is not registered; no room is reserved");
        return;
    }
    // The callback holds a Ref instead of this and tests Get() on each event, so an event that
    // comes after the component is gone does nothing.
    const engine::Ref<BannerAdLayer> self(*this);
    auto refreshOnBanner = [self](AdFormat format) {
        if (format != AdFormat::Banner) return;
        if (BannerAdLayer* layer = self.Get()) layer->Refresh();
    };
    _handle.AddObserver(
        *_adsManager, AdsManagerObserver{
                          .OnLoaded = refreshOnBanner,
                          .OnVisibilityChanged = [refreshOnBanner](AdFormat format, bool) { refreshOnBanner(format); },
                      });
    // Events report only later changes; a banner that was loaded before this layer woke is picked
    // up here.
    Refresh();
}

void BannerAdLayer::OnDestroy() { _handle.Dispose(); }

void BannerAdLayer::Refresh() {
    engine::RectTransform* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr || _adsManager == nullptr) return;
    const engine::Vector2 size = rect->SizeDelta();
    switch (_updateMode) {
        case UpdateMode::VisibleOnly: {
            // Both must hold: a loaded but hidden banner collapses the height to 0.
            const bool shown = AdsManagerExtensions::IsBannerAdLoaded(*_adsManager) &&
                               AdsManagerExtensions::IsBannerAdVisible(*_adsManager);
            rect->SetSizeDelta({size.x, shown ? BannerHeight() : 0.0f});
            break;
        }
        case UpdateMode::Always:
            rect->SetSizeDelta({size.x, BannerHeight()});
            break;
    }
}

float BannerAdLayer::BannerHeight() const {
    // The walk starts at this object, so a scaler on it wins over one on a parent.
    for (engine::Transform* at = &GetGameObject().GetTransform(); at != nullptr; at = at->Parent()) {
        if (const engine::CanvasScaler* scaler = at->GetGameObject().GetComponent<engine::CanvasScaler>()) {
            return AdsManagerExtensions::GetBannerAdSize(*_adsManager, *scaler).y;
        }
    }
    return 0.0f;
}

}  // namespace Orvane
