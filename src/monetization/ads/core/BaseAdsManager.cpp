/*
 * Runs the ads service: it starts the back end beside analytics and audio, routes each request to
 * the ad of its format and forwards the ads' events to the service's observers. A full-screen
 * request passes through three layers: ShowFullScreenAd turns away wrong or disabled formats,
 * ShowAndReport logs the outcome, and ShowFullScreenAdInternal holds the lock and the mute around
 * the show. The layers share _isDisplayingAd, which tells a refusal caused by this service's own
 * show from one caused by another holder of the lock. Initialize comes first, because it is what
 * initialises the ad objects.
 */
#include "monetization/ads/core/BaseAdsManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/schedule/TaskExtensions.h"
#include "monetization/AnalyticsManagerExtensions.h"
#include "monetization/ads/core/BackgroundManager.h"
#include "platform/core/Console.h"
#include "presentation/overlay/BlockDialog.h"

namespace Orvane::Internal {
namespace {

constexpr const char* InvalidAdFormat = "Invalid ad format";

void RequireViewFormat(AdFormat format) {
    if (IsFullScreen(format)) {
        throw std::invalid_argument(InvalidAdFormat);
    }
}

}  // namespace

BaseAdsManager::BaseAdsManager(std::shared_ptr<IAdsBridge> bridge, std::shared_ptr<IAnalyticsManager> analyticsManager,
                               std::shared_ptr<IAudioManager> audioManager)
    : _bridge(std::move(bridge)),
      _analyticsManager(std::move(analyticsManager)),
      _audioManager(std::move(audioManager)) {
    // The view ads are kept twice, as the same objects: typed here for size, position and
    // visibility, and as plain IAd in _ads for the walks over all formats.
    _bannerAd = _bridge->CreateBannerAd();
    _rectAd = _bridge->CreateRectAd();
    _ads.emplace_back(AdFormat::Banner, _bannerAd);
    _ads.emplace_back(AdFormat::Rect, _rectAd);
    _ads.emplace_back(AdFormat::AppOpen, _bridge->CreateAppOpenAd());
    _ads.emplace_back(AdFormat::Interstitial, _bridge->CreateInterstitialAd());
    _ads.emplace_back(AdFormat::RewardedInterstitial, _bridge->CreateRewardedInterstitialAd());
    _ads.emplace_back(AdFormat::Rewarded, _bridge->CreateRewardedAd());
    for (const auto& [format, ad] : _ads) {
        // The registrations end with _handle, before the manager's observers are gone.
        _handle.AddObserver(*ad, AdObserver{
                                     .OnLoaded =
                                         [this, format = format] {
                                             DispatchEvent([format](const AdsManagerObserver& observer) {
                                                 if (observer.OnLoaded) {
                                                     observer.OnLoaded(format);
                                                 }
                                             });
                                         },
                                     .OnFailedToLoad = {},
                                     .OnVisibilityChanged =
                                         [this, format = format](bool visible) {
                                             DispatchEvent([format, visible](const AdsManagerObserver& observer) {
                                                 if (observer.OnVisibilityChanged) {
                                                     observer.OnVisibilityChanged(format, visible);
                                                 }
                                             });
                                         },
                                 });
    }
}

// Members die in reverse order of declaration, so _ads would go before _handle. Ending the
// registrations here does it while the table still holds the ads, whose callbacks capture a raw
// this.
BaseAdsManager::~BaseAdsManager() { _handle.Dispose(); }

engine::Task<> BaseAdsManager::Initialize(float timeOut, std::function<void(bool)> callback) {
    // A later call's arguments are dropped: after Initialize(5, a), Initialize(30, b) awaits the
    // 5-second run and b is not called.
    if (!_initializer) {
        _initializer = Run(timeOut, std::move(callback));
    }
    return *_initializer;
}

engine::Task<> BaseAdsManager::Run(float timeOut, std::function<void(bool)> callback) {
    // Lives in the coroutine frame, so the service outlasts the awaits below.
    // weak_from_this().lock() gives null for an object no shared_ptr owns, where
    // shared_from_this() would throw.
    const auto keepAlive = weak_from_this().lock();
    std::function<void()> onTimeOut;
    std::function<void(const bool&)> onCompleted;
    // Without a callback both hooks stay empty, because a lambda around an empty std::function
    // would throw std::bad_function_call when run.
    if (callback) {
        onTimeOut = [callback] { callback(false); };
        onCompleted = [callback](const bool& ok) { callback(ok); };
    }
    // No step is awaited before the next is called. The callback hangs on the ads step alone, so
    // it can run while analytics or audio are still starting.
    std::vector<engine::Task<>> steps;
    steps.push_back(TaskExtensions::AddTimeOut(StartAds(), timeOut, std::move(onTimeOut), std::move(onCompleted)));
    steps.push_back(_analyticsManager->Initialize(timeOut));
    steps.push_back(_audioManager->Initialize());
    co_await engine::WhenAll(std::move(steps));
}

engine::Task<bool> BaseAdsManager::StartAds() {
    // The start may outlive its time-out: keep the service until it ends.
    const auto keepAlive = weak_from_this().lock();
    bool ok = false;
    // A start that throws is logged and becomes false, so it reaches the callback as an ordinary
    // answer and does not fail the whole Initialize.
    try {
        ok = co_await _bridge->Initialize(*this);
    } catch (const std::exception& error) {
        engine::Console::Error(std::string("Ads SDK start failed: ") + error.what(), true);
    }
    // Placed after the bridge's start because the ads subscribe to SDK events, which needs a
    // started SDK. It runs whatever the answer was, and once, since Initialize is memoised.
    for (const auto& [format, ad] : _ads) {
        ad->Initialize();
    }
    co_return ok;
}

void BaseAdsManager::DisableAds() {
    if (_isDisabled) {
        return;
    }
    // Raised before the hiding, so an observer that answers the change with SetAdVisible(Banner,
    // true) is already ignored.
    _isDisabled = true;
    // Goes to the ad directly, as SetAdVisible would now return early.
    if (_bannerAd->IsVisible()) {
        _bannerAd->SetIsVisible(false);
    }
    if (_rectAd->IsVisible()) {
        _rectAd->SetIsVisible(false);
    }
}

// The reference points into _ads, which is filled in the constructor and not resized afterwards,
// so it holds as long as the service does.
const std::shared_ptr<IAd>& BaseAdsManager::AdOf(AdFormat format) const {
    for (const auto& entry : _ads) {
        if (entry.first == format) {
            return entry.second;
        }
    }
    throw std::out_of_range("Unknown ad format " + ToString(format));
}

// Everything but Banner falls through to the rectangle, even Interstitial, so callers must rule
// out full-screen formats first.
std::shared_ptr<IBannerAd> BaseAdsManager::ViewAdOf(AdFormat format) const {
    return format == AdFormat::Banner ? _bannerAd : _rectAd;
}

bool BaseAdsManager::IsAdLoaded(AdFormat format) const { return AdOf(format)->IsLoaded(); }

bool BaseAdsManager::IsAdVisible(AdFormat format) const {
    return !IsFullScreen(format) && ViewAdOf(format)->IsVisible();
}

engine::Vector2 BaseAdsManager::GetAdSize(AdFormat format) const {
    return IsFullScreen(format) ? engine::Vector2{0.0f, 0.0f} : ViewAdOf(format)->Size();
}

engine::Vector2 BaseAdsManager::GetAdPosition(AdFormat format) const {
    return IsFullScreen(format) ? engine::Vector2{0.0f, 0.0f} : ViewAdOf(format)->Position();
}

void BaseAdsManager::SetAdVisible(AdFormat format, bool visible) {
    // Checked before the disabled flag, so a wrong format throws even when ads are off.
    RequireViewFormat(format);
    if (_isDisabled) {
        return;
    }
    ViewAdOf(format)->SetIsVisible(visible);
}

void BaseAdsManager::SetAdPosition(AdFormat format, AdPosition position) {
    // Positions are still accepted after DisableAds; only visibility is frozen.
    RequireViewFormat(format);
    ViewAdOf(format)->SetRelativePosition(position);
}

void BaseAdsManager::SetAdPosition(AdFormat format, engine::Vector2 position) {
    RequireViewFormat(format);
    ViewAdOf(format)->SetPosition(position);
}

// Not a coroutine itself: the two early answers are finished tasks that skip ShowAndReport, so
// neither is logged. After DisableAds an interstitial ends here, while a rewarded ad goes on.
engine::Task<AdShowResult> BaseAdsManager::ShowFullScreenAd(AdFormat format) {
    if (!IsFullScreen(format)) {
        return engine::Task<AdShowResult>::FromException(
            std::make_exception_ptr(std::invalid_argument(InvalidAdFormat)));
    }
    if ((format == AdFormat::AppOpen || format == AdFormat::Interstitial) && _isDisabled) {
        return engine::Task<AdShowResult>::FromResult({AdResult::Failed, "No ads"});
    }
    return ShowAndReport(format);
}

engine::Task<AdShowResult> BaseAdsManager::ShowAndReport(AdFormat format) {
    const auto keepAlive = weak_from_this().lock();
    // A show that throws leaves at this await, so the caller gets the exception and nothing is
    // logged.
    AdShowResult answer = co_await ShowFullScreenAdInternal(format);
    // The service's own show has lowered the flag by now, so a raised one belongs to a different
    // request. If some other holder has the lock, the flag is down and the refusal is logged as
    // "capped".
    if (_isDisplayingAd) {
        // Refused by the lock of another show of this service, which reports its own outcome.
        co_return answer;
    }
    if (answer.first == AdResult::Completed) {
        AnalyticsManagerExtensions::LogEvent(*_analyticsManager, ConversionEventOf(format));
    }
    _analyticsManager->LogEvent("track_ad", AnalyticsParameters{
                                                {"ad_format", std::string(AnalyticsName(format).value_or(""))},
                                                {"ad_result", std::string(AnalyticsName(answer.first))},
                                                {"ad_message", answer.second},
                                            });
    co_return answer;
}

engine::Task<AdShowResult> BaseAdsManager::ShowFullScreenAdInternal(AdFormat format) {
    IBackgroundManager& background = BackgroundManager::Instance();
    // Nothing is awaited between this check and Lock(), so on the main thread a second show cannot
    // slip in between.
    if (background.IsLocked()) {
        co_return AdShowResult{AdResult::Capped, "Capped"};
    }
    // Read before muting, so a game that was already silent stays silent after the ad.
    const bool wasMuted = _audioManager->IsMuted();
    // IAd is a virtual base, from which static_cast cannot go down. The lookup may throw, and does
    // so before the lock is taken, leaving nothing to restore.
    const std::shared_ptr<IFullScreenAd> ad = std::dynamic_pointer_cast<IFullScreenAd>(AdOf(format));
    AdShowResult answer;
    std::exception_ptr failure;
    background.Lock();
    try {
        _isDisplayingAd = true;
        _audioManager->SetIsMuted(true);
        // The overlay goes before the sound and the lock come back, also when the show fails.
        // The task is named before it is awaited: g++ 12 destroys a lambda temporary inside a
        // co_await expression twice.
        engine::Task<AdShowResult> shown = BlockDialog::Block([ad] { return ad->Show(); });
        answer = co_await shown;
    } catch (...) {
        // Stored rather than rethrown here, so success and failure share the one restoring block
        // below.
        failure = std::current_exception();
    }
    // Every way out restores the sound, the flag and the lock, in this order.
    _audioManager->SetIsMuted(wasMuted);
    // Must be down before ShowAndReport resumes, or it would take this show for another one's
    // refusal and skip the report.
    _isDisplayingAd = false;
    background.Unlock();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return answer;
}

void BaseAdsManager::Dispose() {
    // Observers are cut off first, so a change raised while the ads are being disposed is not
    // forwarded.
    _handle.Dispose();
    for (const auto& [format, ad] : _ads) {
        ad->Dispose();
    }
}

void BaseAdsManager::OnAdPaid(AdNetwork mediationNetwork, std::string_view monetizationNetwork, double revenue,
                              std::string_view currencyCode, AdFormat format, std::string_view adUnit) {
    _analyticsManager->LogAdRevenue(mediationNetwork, monetizationNetwork, revenue, currencyCode, format, adUnit);
}

// The views point at string literals, so they stay valid for good. View formats give an empty one,
// which ShowAndReport does not meet because ShowFullScreenAd rejects them earlier.
std::string_view BaseAdsManager::ConversionEventOf(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "conv_app_open_completed";
        case AdFormat::Interstitial:
            return "conv_interstitial_completed";
        case AdFormat::RewardedInterstitial:
            // Its two words stand in the other order than in the format's analytics name.
            return "conv_interstitial_rewarded_completed";
        case AdFormat::Rewarded:
            return "conv_rewarded_completed";
        case AdFormat::Banner:
        case AdFormat::Rect:
            break;
    }
    return {};
}

}  // namespace Orvane::Internal
