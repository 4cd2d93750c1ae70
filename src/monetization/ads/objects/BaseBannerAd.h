#pragma once

#include <memory>
#include <optional>

#include "core/log/ILogManager.h"
#include "core/observers/ObserverManager.h"
#include "core/services/IServiceLocator.h"
#include "core/services/InjectTable.h"
#include "monetization/ads/contracts/IAd.h"
#include "monetization/ads/contracts/IAdsBridge.h"

namespace Orvane::Internal {

// A view ad over one SDK bridge. Before Initialize its visibility, edge, position and anchor are
// only stored; Initialize creates the view in the SDK and pushes them all. Placement is either at
// an edge (RelativePosition) or at a point (Position); setting one switches to it. Two vectors
// count as equal within 1e-5.
class BaseBannerAd final : public IBannerAd, public ObserverManager<AdObserver> {
public:
    BaseBannerAd(IServiceLocator& serviceLocator, std::shared_ptr<IBannerAdBridge> bridge);

    using ObserverManager<AdObserver>::AddObserver;

    [[nodiscard]] bool IsVisible() const override { return _isVisible; }
    // Raises OnVisibilityChanged when the value changes, also before Initialize.
    void SetIsVisible(bool visible) override;
    [[nodiscard]] AdPosition RelativePosition() const override {
        return _relativePosition.value_or(AdPosition::Bottom);
    }
    void SetRelativePosition(AdPosition position) override;
    // At an edge: computed from the bridge's layout; at a point: the point asked for.
    [[nodiscard]] engine::Vector2 Position() const override;
    void SetPosition(engine::Vector2 position) override;
    [[nodiscard]] engine::Vector2 Anchor() const override { return _anchor.value_or(engine::Vector2{0.0f, 0.0f}); }
    void SetAnchor(engine::Vector2 anchor) override;
    [[nodiscard]] engine::Vector2 Size() const override { return _bridge->Size(); }
    [[nodiscard]] bool IsLoaded() const override { return _bridge->IsLoaded(); }
    void Initialize() override;
    // The SDK loads view ads by itself: answers whether the ad was initialised.
    engine::Task<bool> Load() override { return engine::Task<bool>::FromResult(_initialized); }
    void Dispose() override { _bridge->Dispose(); }

    static void DeclareInjections(InjectTable<BaseBannerAd>& table) { table.Field(&BaseBannerAd::_logManager, ""); }

private:
    void ApplyVisibility();
    void ApplyPlacement();
    void OnLoad(bool loaded, const std::string& message);

    std::shared_ptr<ILogManager> _logManager;
    std::shared_ptr<IBannerAdBridge> _bridge;
    bool _initialized = false;
    bool _isVisible = false;
    bool _useRelativePosition = true;
    std::optional<AdPosition> _relativePosition;
    std::optional<engine::Vector2> _position;
    std::optional<engine::Vector2> _anchor;
};

}  // namespace Orvane::Internal
