#pragma once

#include <memory>
#include <string>

#include "core/observers/ObserverManager.h"
#include "monetization/ads/contracts/IAd.h"
#include "monetization/ads/contracts/IAdsBridge.h"

namespace Orvane::Internal {

// A full-screen ad of a format that is not configured: never loaded, every show answers the pair
// it was made with.
class NullFullScreenAd final : public IFullScreenAd, public ObserverManager<AdObserver> {
public:
    NullFullScreenAd(AdResult result, std::string message) : _result(result), _message(std::move(message)) {}

    using ObserverManager<AdObserver>::AddObserver;

    engine::Task<AdShowResult> Show() override { return engine::Task<AdShowResult>::FromResult({_result, _message}); }
    [[nodiscard]] bool IsLoaded() const override { return false; }
    void Initialize() override {}
    engine::Task<bool> Load() override { return engine::Task<bool>::FromResult(false); }
    void Dispose() override {}

private:
    AdResult _result;
    std::string _message;
};

// A view ad that is not configured: its settings read back what was set, it places nothing, never
// loads and never raises an event.
class NullBannerAd final : public IBannerAd, public ObserverManager<AdObserver> {
public:
    using ObserverManager<AdObserver>::AddObserver;

    [[nodiscard]] bool IsVisible() const override { return _isVisible; }
    void SetIsVisible(bool visible) override { _isVisible = visible; }
    [[nodiscard]] AdPosition RelativePosition() const override { return _relativePosition; }
    void SetRelativePosition(AdPosition position) override { _relativePosition = position; }
    [[nodiscard]] engine::Vector2 Position() const override { return _position; }
    void SetPosition(engine::Vector2 position) override { _position = position; }
    [[nodiscard]] engine::Vector2 Anchor() const override { return _anchor; }
    void SetAnchor(engine::Vector2 anchor) override { _anchor = anchor; }
    [[nodiscard]] engine::Vector2 Size() const override { return {0.0f, 0.0f}; }
    [[nodiscard]] bool IsLoaded() const override { return false; }
    void Initialize() override {}
    engine::Task<bool> Load() override { return engine::Task<bool>::FromResult(false); }
    void Dispose() override {}

private:
    bool _isVisible = false;
    AdPosition _relativePosition = AdPosition::Top;
    engine::Vector2 _position{0.0f, 0.0f};
    engine::Vector2 _anchor{0.0f, 0.0f};
};

// The back end of ads configured off: starts at once, reports no revenue, and builds only null ads
// whose shows answer (result, message).
class NullAdsBridge final : public IAdsBridge {
public:
    NullAdsBridge(AdResult result, std::string message) : _result(result), _message(std::move(message)) {}

    engine::Task<bool> Initialize(IAdListener&) override { return engine::Task<bool>::FromResult(true); }
    engine::Task<> OpenInspector() override { return engine::CompletedTask(); }
    std::shared_ptr<IBannerAd> CreateBannerAd() override { return std::make_shared<NullBannerAd>(); }
    std::shared_ptr<IBannerAd> CreateRectAd() override { return std::make_shared<NullBannerAd>(); }
    std::shared_ptr<IFullScreenAd> CreateAppOpenAd() override { return NullAd(); }
    std::shared_ptr<IFullScreenAd> CreateInterstitialAd() override { return NullAd(); }
    std::shared_ptr<IFullScreenAd> CreateRewardedInterstitialAd() override { return NullAd(); }
    std::shared_ptr<IFullScreenAd> CreateRewardedAd() override { return NullAd(); }

private:
    std::shared_ptr<IFullScreenAd> NullAd() const { return std::make_shared<NullFullScreenAd>(_result, _message); }

    AdResult _result;
    std::string _message;
};

// The pre-bid step that does nothing: (true, none) at once.
class NullAmazonAdLoader final : public IAmazonAdLoader {
public:
    engine::Task<Result> Load() override { return engine::Task<Result>::FromResult({true, std::nullopt}); }
};

}  // namespace Orvane::Internal
