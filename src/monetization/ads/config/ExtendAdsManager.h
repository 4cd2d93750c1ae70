#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "monetization/ads/contracts/IAdsManager.h"

namespace Orvane {

class IDialogManager;
class IPopUpManager;

// Wraps an ads service and adds two rules to full-screen requests: app-open and interstitial
// requests within capDuration seconds of game time after the last completed full-screen ad (of any
// format) answer (Capped, "Capped") without reaching the wrapped service, and, when showPopUp,
// a rewarded request that does not complete is explained to the player: a floating pop-up when no
// ad was loaded (the answer comes at once), the information dialog otherwise (the answer comes
// once it has hidden). Everything else is forwarded unchanged.
class ExtendAdsManager final : public IAdsManager {
public:
    // The dialog and pop-up services are needed only when showPopUp; an explanation that finds
    // its service missing fails the request with std::logic_error.
    ExtendAdsManager(std::shared_ptr<IAdsManager> adsManager, std::shared_ptr<IDialogManager> dialogManager,
                     std::shared_ptr<IPopUpManager> popUpManager, float capDuration, bool showPopUp);

    [[nodiscard]] engine::Vector2 BannerAdAnchor() const override { return _adsManager->BannerAdAnchor(); }
    void SetBannerAdAnchor(engine::Vector2 anchor) override { _adsManager->SetBannerAdAnchor(anchor); }
    [[nodiscard]] engine::Vector2 RectAdAnchor() const override { return _adsManager->RectAdAnchor(); }
    void SetRectAdAnchor(engine::Vector2 anchor) override { _adsManager->SetRectAdAnchor(anchor); }
    engine::Task<> Initialize(float timeOut, std::function<void(bool)> callback) override {
        return _adsManager->Initialize(timeOut, std::move(callback));
    }
    engine::Task<> OpenInspector() override { return _adsManager->OpenInspector(); }
    void DisableAds() override { _adsManager->DisableAds(); }
    [[nodiscard]] bool IsAdLoaded(AdFormat format) const override { return _adsManager->IsAdLoaded(format); }
    [[nodiscard]] bool IsAdVisible(AdFormat format) const override { return _adsManager->IsAdVisible(format); }
    [[nodiscard]] engine::Vector2 GetAdSize(AdFormat format) const override { return _adsManager->GetAdSize(format); }
    [[nodiscard]] engine::Vector2 GetAdPosition(AdFormat format) const override {
        return _adsManager->GetAdPosition(format);
    }
    void SetAdVisible(AdFormat format, bool visible) override { _adsManager->SetAdVisible(format, visible); }
    void SetAdPosition(AdFormat format, AdPosition position) override { _adsManager->SetAdPosition(format, position); }
    void SetAdPosition(AdFormat format, engine::Vector2 position) override {
        _adsManager->SetAdPosition(format, position);
    }
    engine::Task<AdShowResult> ShowFullScreenAd(AdFormat format) override;
    // The observer is registered with the wrapped service, whose events it then hears.
    [[nodiscard]] ObserverHandlePtr AddObserver(std::shared_ptr<const AdsManagerObserver> observer) override {
        return _adsManager->AddObserver(std::move(observer));
    }
    using IObserverManager<AdsManagerObserver>::AddObserver;
    void DispatchEvent(const Dispatcher& dispatcher) override { _adsManager->DispatchEvent(dispatcher); }
    void Dispose() override { _adsManager->Dispose(); }

    // The game time of the last completed full-screen ad, if any.
    [[nodiscard]] std::optional<float> LastFullScreenAd() const { return _state->lastFullScreenAd; }

private:
    struct State {
        std::shared_ptr<IAdsManager> adsManager;
        std::shared_ptr<IDialogManager> dialogManager;
        std::shared_ptr<IPopUpManager> popUpManager;
        bool showPopUp = false;
        std::optional<float> lastFullScreenAd;
    };

    static engine::Task<AdShowResult> ShowAndExplain(std::shared_ptr<State> state, AdFormat format);

    std::shared_ptr<IAdsManager> _adsManager;
    float _capDuration;
    std::shared_ptr<State> _state;
};

}  // namespace Orvane
