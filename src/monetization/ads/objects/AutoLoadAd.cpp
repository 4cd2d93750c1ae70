/*
 * Wraps an ad so that it loads itself again until it succeeds. Initialize, Load and the end of a
 * show all go through JoinOrStart, which either awaits the task kept in the shared LoopState or
 * starts RunLoop. The coroutines are static and work on LoopState, not on the wrapper, so the
 * wrapper can be destroyed while one is suspended.
 */
#include "monetization/ads/objects/AutoLoadAd.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Orvane::Internal {

AutoLoadAd::AutoLoadAd(std::shared_ptr<IAd> ad) : _ad(std::move(ad)), _loop(std::make_shared<LoopState>()) {
    _loop->ad = _ad;
}

// The wrapped ad may have other owners and outlive the wrapper, so an expired weak pointer alone
// would not stop the loop; this flag does.
AutoLoadAd::~AutoLoadAd() { _loop->ended = true; }

void AutoLoadAd::Initialize() {
    _ad->Initialize();
    StartLoad(_loop);
}

engine::Task<bool> AutoLoadAd::Load() { return JoinOrStart(_loop); }

// Retry 1 waits 1000 << 1 = 2000 ms and retry 6 waits 64000 ms; the clamp holds later retries
// there and keeps the shift from overflowing.
int AutoLoadAd::RetryDelayMilliseconds(int retries) { return 1000 << std::clamp(retries, 0, 6); }

void AutoLoadAd::StartLoad(const std::shared_ptr<LoopState>& state) { engine::Forget(JoinOrStart(state), "Ad load"); }

engine::Task<bool> AutoLoadAd::JoinOrStart(std::shared_ptr<LoopState> state) {
    if (state->loadTask) {
        // The task is copied and the state released before suspending, so a waiting caller does
        // not keep LoopState alive.
        const engine::Task<> running = *state->loadTask;
        state.reset();
        co_await running;
        co_return true;
    }
    const engine::Task<> loop = RunLoop(state);
    // A loop that has already finished is not stored, as there is nothing left to join.
    if (!loop.IsCompleted()) {
        state->loadTask = loop;
    }
    std::weak_ptr<LoopState> weak = state;
    state.reset();
    std::exception_ptr failure;
    try {
        co_await loop;
    } catch (...) {
        // The error is held back until loadTask has been cleared; otherwise later calls would join
        // the failed task instead of starting a new loop.
        failure = std::current_exception();
    }
    // Clears the slot only if it still holds this very loop, so a newer one is not dropped.
    if (auto live = weak.lock(); live && live->loadTask && live->loadTask->SharedState() == loop.SharedState()) {
        live->loadTask.reset();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return true;
}

engine::Task<> AutoLoadAd::RunLoop(std::weak_ptr<LoopState> weak) {
    int retries = 0;
    while (true) {
        // Declared outside the inner block so that the strong references to state and ad are
        // released before the await.
        engine::Task<bool> attempt;
        {
            auto state = weak.lock();
            auto ad = state && !state->ended ? state->ad.lock() : nullptr;
            if (!ad) {
                co_return;
            }
            attempt = ad->Load();
        }
        if (co_await attempt) {
            co_return;
        }
        ++retries;
        co_await engine::Delay(static_cast<float>(RetryDelayMilliseconds(retries)) / 1000.0f);
    }
}

AutoLoadFullScreenAd::AutoLoadFullScreenAd(std::shared_ptr<IFullScreenAd> ad) : AutoLoadAd(ad), _fullScreenAd(ad) {}

engine::Task<AdShowResult> AutoLoadFullScreenAd::Show() { return ShowThenLoad(_fullScreenAd, _loop); }

engine::Task<AdShowResult> AutoLoadFullScreenAd::ShowThenLoad(std::shared_ptr<IFullScreenAd> ad,
                                                              std::shared_ptr<LoopState> loop) {
    std::exception_ptr failure;
    AdShowResult result;
    try {
        result = co_await ad->Show();
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs after a failed show too. If the wrapper went during the show, RunLoop sees the ended
    // flag and stops without loading.
    StartLoad(loop);
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

AutoLoadBannerAd::AutoLoadBannerAd(std::shared_ptr<IBannerAd> ad) : AutoLoadAd(ad), _bannerAd(ad) {}

namespace AdExtensions {

std::shared_ptr<IAd> AutoLoad(std::shared_ptr<IAd> ad) { return std::make_shared<AutoLoadAd>(std::move(ad)); }

std::shared_ptr<IBannerAd> AutoLoad(std::shared_ptr<IBannerAd> ad) {
    return std::make_shared<AutoLoadBannerAd>(std::move(ad));
}

std::shared_ptr<IFullScreenAd> AutoLoad(std::shared_ptr<IFullScreenAd> ad) {
    return std::make_shared<AutoLoadFullScreenAd>(std::move(ad));
}

}  // namespace AdExtensions

}  // namespace Orvane::Internal
