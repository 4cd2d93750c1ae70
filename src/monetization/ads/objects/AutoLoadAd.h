#pragma once

#include <memory>
#include <optional>

#include "monetization/ads/contracts/IAd.h"

namespace Orvane::Internal {

// Keeps an ad loaded: Initialize starts a load loop that retries failed loads after 2, 4, 8, 16,
// 32, 64, 64 ... seconds of game time until one succeeds. At most one loop runs; further Load()
// calls join it. Observers registered here are registered on the wrapped ad. A loop whose
// wrapper or ad is gone stops at its next step without touching either.
class AutoLoadAd : public virtual IAd {
public:
    explicit AutoLoadAd(std::shared_ptr<IAd> ad);
    ~AutoLoadAd() override;
    AutoLoadAd(const AutoLoadAd&) = delete;
    AutoLoadAd& operator=(const AutoLoadAd&) = delete;

    using IObserverManager<AdObserver>::AddObserver;

    [[nodiscard]] bool IsLoaded() const override { return _ad->IsLoaded(); }
    // Initializes the wrapped ad and starts Load() without awaiting it.
    void Initialize() override;
    // Joins the running loop or starts one; true when it ends, or its failure (the wrapped ad's
    // error, which also ends the loop).
    engine::Task<bool> Load() override;
    [[nodiscard]] ObserverHandlePtr AddObserver(std::shared_ptr<const AdObserver> observer) override {
        return _ad->AddObserver(std::move(observer));
    }
    void DispatchEvent(const Dispatcher& dispatcher) override { _ad->DispatchEvent(dispatcher); }
    void Dispose() override { _ad->Dispose(); }

    // The wait before retry number retries (1 based), in milliseconds of game time.
    [[nodiscard]] static int RetryDelayMilliseconds(int retries);

protected:
    struct LoopState {
        std::weak_ptr<IAd> ad;
        std::optional<engine::Task<>> loadTask;
        bool ended = false;  // the wrapper is gone
    };

    // Starts Load() on state without awaiting it.
    static void StartLoad(const std::shared_ptr<LoopState>& state);

private:
    static engine::Task<bool> JoinOrStart(std::shared_ptr<LoopState> state);
    static engine::Task<> RunLoop(std::weak_ptr<LoopState> state);

    std::shared_ptr<IAd> _ad;

protected:
    std::shared_ptr<LoopState> _loop;
};

// A self-loading full-screen ad: after every show, whatever its answer, a new load starts.
class AutoLoadFullScreenAd final : public AutoLoadAd, public IFullScreenAd {
public:
    explicit AutoLoadFullScreenAd(std::shared_ptr<IFullScreenAd> ad);

    engine::Task<AdShowResult> Show() override;

private:
    static engine::Task<AdShowResult> ShowThenLoad(std::shared_ptr<IFullScreenAd> ad, std::shared_ptr<LoopState> loop);

    std::shared_ptr<IFullScreenAd> _fullScreenAd;
};

// A view ad with the wrapper's Initialize and Load; every view member is forwarded unchanged.
class AutoLoadBannerAd final : public AutoLoadAd, public IBannerAd {
public:
    explicit AutoLoadBannerAd(std::shared_ptr<IBannerAd> ad);

    [[nodiscard]] bool IsVisible() const override { return _bannerAd->IsVisible(); }
    void SetIsVisible(bool visible) override { _bannerAd->SetIsVisible(visible); }
    [[nodiscard]] AdPosition RelativePosition() const override { return _bannerAd->RelativePosition(); }
    void SetRelativePosition(AdPosition position) override { _bannerAd->SetRelativePosition(position); }
    [[nodiscard]] engine::Vector2 Position() const override { return _bannerAd->Position(); }
    void SetPosition(engine::Vector2 position) override { _bannerAd->SetPosition(position); }
    [[nodiscard]] engine::Vector2 Anchor() const override { return _bannerAd->Anchor(); }
    void SetAnchor(engine::Vector2 anchor) override { _bannerAd->SetAnchor(anchor); }
    [[nodiscard]] engine::Vector2 Size() const override { return _bannerAd->Size(); }

private:
    std::shared_ptr<IBannerAd> _bannerAd;
};

namespace AdExtensions {

[[nodiscard]] std::shared_ptr<IAd> AutoLoad(std::shared_ptr<IAd> ad);
[[nodiscard]] std::shared_ptr<IBannerAd> AutoLoad(std::shared_ptr<IBannerAd> ad);
[[nodiscard]] std::shared_ptr<IFullScreenAd> AutoLoad(std::shared_ptr<IFullScreenAd> ad);

}  // namespace AdExtensions

}  // namespace Orvane::Internal
