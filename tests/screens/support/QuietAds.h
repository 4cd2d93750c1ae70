/*
 * Answers the ads contract without a real ad behind it, as a base for fakes. Setters drop their
 * input and getters return fixed values, so a getter never reflects an earlier setter call.
 * Observers are real: they come from ObserverManager, whose DispatchEvent lets a fake send ad
 * events to the screens.
 */
#pragma once

#include <functional>

#include "core/observers/ObserverManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/core/Task.h"

namespace ScreensTests {

// An ads service with nothing loaded, shown or placed: the screens' fakes derive from it and
// script only how a full-screen request is answered.
class QuietAds : public Orvane::IAdsManager, public Orvane::ObserverManager<Orvane::AdsManagerObserver> {
public:
    using Orvane::ObserverManager<Orvane::AdsManagerObserver>::AddObserver;
    using Orvane::ObserverManager<Orvane::AdsManagerObserver>::DispatchEvent;

    engine::Vector2 BannerAdAnchor() const override { return {}; }
    void SetBannerAdAnchor(engine::Vector2) override {}
    engine::Vector2 RectAdAnchor() const override { return {}; }
    void SetRectAdAnchor(engine::Vector2) override {}
    // The callback is ignored, so only a caller that awaits the task learns of the end.
    engine::Task<> Initialize(float, std::function<void(bool)>) override { return engine::CompletedTask(); }
    engine::Task<> OpenInspector() override { return engine::CompletedTask(); }
    void DisableAds() override {}
    // Loaded for every format, so a screen that checks first still makes its request.
    bool IsAdLoaded(Orvane::AdFormat) const override { return true; }
    bool IsAdVisible(Orvane::AdFormat) const override { return false; }
    engine::Vector2 GetAdSize(Orvane::AdFormat) const override { return {}; }
    engine::Vector2 GetAdPosition(Orvane::AdFormat) const override { return {}; }
    void SetAdVisible(Orvane::AdFormat, bool) override {}
    void SetAdPosition(Orvane::AdFormat, Orvane::AdPosition) override {}
    void SetAdPosition(Orvane::AdFormat, engine::Vector2) override {}
    void Dispose() override {}
};

}  // namespace ScreensTests
