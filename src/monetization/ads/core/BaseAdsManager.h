#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/observers/ObserverHandle.h"
#include "core/observers/ObserverManager.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAd.h"
#include "monetization/ads/contracts/IAdsBridge.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "presentation/audio/IAudioManager.h"

namespace Orvane::Internal {

// The ads service over a mediation back end: one ad object per format, built by the back end at
// construction and initialised when the service starts. Around every full-screen show it holds
// the background lock, mutes the sound and blocks input, and restores all three on every way out;
// afterwards it reports "track_ad" and, for a completed ad, the format's conversion event. Make it
// with std::make_shared: a show keeps the service alive until it ends.
class BaseAdsManager final : public IAdsManager,
                             public IAdListener,
                             public ObserverManager<AdsManagerObserver>,
                             public std::enable_shared_from_this<BaseAdsManager> {
public:
    BaseAdsManager(std::shared_ptr<IAdsBridge> bridge, std::shared_ptr<IAnalyticsManager> analyticsManager,
                   std::shared_ptr<IAudioManager> audioManager);
    ~BaseAdsManager() override;
    BaseAdsManager(const BaseAdsManager&) = delete;
    BaseAdsManager& operator=(const BaseAdsManager&) = delete;

    using ObserverManager<AdsManagerObserver>::AddObserver;

    [[nodiscard]] engine::Vector2 BannerAdAnchor() const override { return _bannerAd->Anchor(); }
    void SetBannerAdAnchor(engine::Vector2 anchor) override { _bannerAd->SetAnchor(anchor); }
    [[nodiscard]] engine::Vector2 RectAdAnchor() const override { return _rectAd->Anchor(); }
    void SetRectAdAnchor(engine::Vector2 anchor) override { _rectAd->SetAnchor(anchor); }

    engine::Task<> Initialize(float timeOut, std::function<void(bool)> callback) override;
    engine::Task<> OpenInspector() override { return _bridge->OpenInspector(); }
    void DisableAds() override;
    [[nodiscard]] bool IsAdLoaded(AdFormat format) const override;
    [[nodiscard]] bool IsAdVisible(AdFormat format) const override;
    [[nodiscard]] engine::Vector2 GetAdSize(AdFormat format) const override;
    [[nodiscard]] engine::Vector2 GetAdPosition(AdFormat format) const override;
    void SetAdVisible(AdFormat format, bool visible) override;
    void SetAdPosition(AdFormat format, AdPosition position) override;
    void SetAdPosition(AdFormat format, engine::Vector2 position) override;
    engine::Task<AdShowResult> ShowFullScreenAd(AdFormat format) override;
    // Stops hearing the ads, then disposes them in table order.
    void Dispose() override;

    // Every paid impression, handed to analytics unchanged.
    void OnAdPaid(AdNetwork mediationNetwork, std::string_view monetizationNetwork, double revenue,
                  std::string_view currencyCode, AdFormat format, std::string_view adUnit) override;

    // The conversion event of a completed full-screen format.
    [[nodiscard]] static std::string_view ConversionEventOf(AdFormat format);

private:
    engine::Task<> Run(float timeOut, std::function<void(bool)> callback);
    engine::Task<bool> StartAds();
    engine::Task<AdShowResult> ShowFullScreenAdInternal(AdFormat format);
    engine::Task<AdShowResult> ShowAndReport(AdFormat format);
    [[nodiscard]] const std::shared_ptr<IAd>& AdOf(AdFormat format) const;
    [[nodiscard]] std::shared_ptr<IBannerAd> ViewAdOf(AdFormat format) const;

    std::shared_ptr<IAdsBridge> _bridge;
    std::shared_ptr<IAnalyticsManager> _analyticsManager;
    std::shared_ptr<IAudioManager> _audioManager;
    ObserverHandle _handle;
    // Banner, Rect, AppOpen, Interstitial, RewardedInterstitial, Rewarded: every walk keeps this order.
    std::vector<std::pair<AdFormat, std::shared_ptr<IAd>>> _ads;
    std::shared_ptr<IBannerAd> _bannerAd;
    std::shared_ptr<IBannerAd> _rectAd;
    std::optional<engine::Task<>> _initializer;
    bool _isDisabled = false;
    bool _isDisplayingAd = false;
};

}  // namespace Orvane::Internal
