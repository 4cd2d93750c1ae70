#pragma once

// Stand-in of the ads mediation SDK. There is no ad network here: loads complete after a short
// delay, a full-screen show draws a placeholder over everything (title "Advertisement", the format
// and ad unit, a countdown and a close button), and view ads are drawn as strips of their size at
// their edge or point. Every answer is an event raised through the frame loop, never within the
// call, in the SDK's order: one loaded or load-failed per load, one hidden or display-failed per
// show, the reward of a rewarded kind just before its hidden. Every behaviour is scriptable per
// format, every call is recorded (one JSON line in DataFolder()/ads_log.jsonl, the console, and
// Calls() for tests). Main thread only.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonFwd.h"
#include "platform/sdk/MaxSdkEvents.h"

namespace engine {

// What the SDK reports at the end of a start.
struct SdkConfiguration {
    bool IsSuccessfullyInitialized = false;
};

// The formats of the SDK; each has its own event group and script.
enum class MaxAdKind { Banner, MRec, AppOpen, Interstitial, RewardedInterstitial, Rewarded };

class MaxSdkCallbacks {
public:
    using SdkInitializedHandler = std::function<void(const SdkConfiguration&)>;

    // Subscribes to the end-of-start event; answers the id that unsubscribes. The handler is called
    // once per reported start until it is removed; whoever adds it removes it before what it
    // captures is gone.
    static int AddSdkInitializedHandler(SdkInitializedHandler handler);
    // Unsubscribes; an unknown id does nothing. Safe from inside a handler: a handler removed while
    // the event is being raised is not called by that raise.
    static void RemoveSdkInitializedHandler(int id);
    [[nodiscard]] static std::size_t SdkInitializedHandlerCount();

    // The event groups of the formats; MaxSdk::Reset clears their handlers.
    static MaxAdEventGroup& Banner();
    static MaxAdEventGroup& MRec();
    static MaxAdEventGroup& AppOpen();
    static MaxAdEventGroup& Interstitial();
    static MaxAdEventGroup& RewardedInterstitial();
    static MaxAdEventGroup& Rewarded();
    static MaxAdEventGroup& Group(MaxAdKind kind);
};

// Edges and points a view ad is placed at (the SDK's values).
enum class BannerPosition { TopCenter = 1, BottomCenter = 7 };
enum class AdViewPosition { TopCenter = 1, BottomCenter = 7 };

// A view ad's layout in density-independent units, top-left origin, y down.
struct MaxRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class MaxSdk {
public:
    static constexpr std::string_view LogFileName = "ads_log.jsonl";

    enum class Answer { Success, Unsuccessful, Fail, Never };

    struct Script {
        Answer answer = Answer::Success;
        // Real time before the report; 0 reports at the next frame.
        int delayMilliseconds = 0;
    };

    // How a format's loads end.
    enum class LoadAnswer { Fill, NoFill, Fail, Never };
    // How a format's shows go: the placeholder, a display failure, or no event at all.
    enum class ShowAnswer { Show, DisplayFailure, Never };

    struct AdScript {
        LoadAnswer load = LoadAnswer::Fill;
        // The message of a Fail answer ("No fill" for NoFill).
        std::string loadFailureMessage = "Load failed";
        // Real time from a load call to its answer.
        int loadDelayMilliseconds = 200;
        ShowAnswer show = ShowAnswer::Show;
        std::string displayFailureMessage = "Display failed";
        // Rewarded kinds: false never grants the reward, even after the countdown.
        bool grantsReward = true;
        // The placeholder's countdown in real seconds; a rewarded kind earns its reward only when
        // it ran out before the close.
        float placeholderSeconds = 5.0f;
        // The synthetic revenue of each impression.
        double revenue = 0.0015;
        std::string revenuePrecision = "publisher_defined";
        std::string networkName = "AppLovin";
    };

    // The device as the SDK measures it.
    struct Device {
        float screenDensity = 1.0f;
        bool isTablet = false;
        // In density-independent units.
        float adaptiveBannerHeight = 50.0f;
    };

    // The key is kept for the start and never written anywhere (the record says only whether one
    // was set).
    static void SetSdkKey(std::string key);
    [[nodiscard]] static bool HasSdkKey();

    // Starts the SDK (no ad units): the end-of-start event is raised once for this call as scripted.
    // Fail raises std::runtime_error("SDK start failed") from the call.
    static void InitializeSdk();
    // InitializeSdk() calls since the last Reset.
    [[nodiscard]] static int InitializeCount();

    // Prints the ad units asked for so far, per format, to the console.
    static void ShowMediationDebugger();

    // Full-screen formats. A load answers loaded or load-failed after the script's delay; a
    // second load while one is pending joins it (one answer). A show of an ad unit that is not
    // ready answers display-failed. Placement and custom data are recorded only.
    [[nodiscard]] static bool IsAppOpenAdReady(std::string_view id);
    [[nodiscard]] static bool IsInterstitialReady(std::string_view id);
    [[nodiscard]] static bool IsRewardedInterstitialAdReady(std::string_view id);
    [[nodiscard]] static bool IsRewardedAdReady(std::string_view id);
    static void LoadAppOpenAd(std::string_view id);
    static void LoadInterstitial(std::string_view id);
    static void LoadRewardedInterstitialAd(std::string_view id);
    static void LoadRewardedAd(std::string_view id);
    static void ShowAppOpenAd(std::string_view id, std::string_view placement = {}, std::string_view customData = {});
    static void ShowInterstitial(std::string_view id, std::string_view placement = {},
                                 std::string_view customData = {});
    static void ShowRewardedInterstitialAd(std::string_view id, std::string_view placement = {},
                                           std::string_view customData = {});
    static void ShowRewardedAd(std::string_view id, std::string_view placement = {}, std::string_view customData = {});
    static void SetInterstitialLocalExtraParameter(std::string_view id, std::string_view key, std::string_view value);
    static void SetRewardedAdLocalExtraParameter(std::string_view id, std::string_view key, std::string_view value);

    // View ads. A created view ad loads by itself (loaded or load-failed after the script's delay)
    // and is hidden until shown; its layout follows its placement.
    static void CreateBanner(std::string_view id, BannerPosition position);
    static void CreateMRec(std::string_view id, AdViewPosition position);
    static void SetBannerExtraParameter(std::string_view id, std::string_view key, std::string_view value);
    // Width in density-independent units.
    static void SetBannerWidth(std::string_view id, float width);
    static void ShowBanner(std::string_view id);
    static void HideBanner(std::string_view id);
    static void ShowMRec(std::string_view id);
    static void HideMRec(std::string_view id);
    static void UpdateBannerPosition(std::string_view id, BannerPosition position);
    // A point in density-independent units, top-left origin.
    static void UpdateBannerPosition(std::string_view id, float x, float y);
    static void UpdateMRecPosition(std::string_view id, AdViewPosition position);
    static void UpdateMRecPosition(std::string_view id, float x, float y);
    [[nodiscard]] static MaxRect GetBannerLayout(std::string_view id);
    [[nodiscard]] static MaxRect GetMRecLayout(std::string_view id);
    static void DestroyBanner(std::string_view id);
    static void DestroyMRec(std::string_view id);

    // The answer of later starts; the default is Success after 0 ms.
    static void SetScript(Script script);
    // The behaviour of a format from its next call on.
    static void SetAdScript(MaxAdKind kind, AdScript script);
    [[nodiscard]] static const AdScript& GetAdScript(MaxAdKind kind);
    static void SetDevice(Device device);
    // True in headless runs: a placeholder closes by itself when its countdown has run out.
    static void SetAutoClose(bool autoClose);

    // The placeholder on screen now, if any: its format and ad unit, and whether its countdown ran out.
    [[nodiscard]] static bool IsShowingAd();
    [[nodiscard]] static std::string ShowingAdUnit();
    [[nodiscard]] static bool IsCountdownOver();
    // Closes the placeholder as its close button would; false when none is shown.
    static bool CloseAd();
    // The close button's rectangle in screen pixels (top-left origin), for pointer tests.
    [[nodiscard]] static MaxRect CloseButtonRect();
    // Whether a view ad is shown now.
    [[nodiscard]] static bool IsViewVisible(std::string_view id);

    // The calls since the last Reset, oldest first: {"call": name, ...arguments}.
    [[nodiscard]] static const std::vector<Json>& Calls();
    // Names of the recorded calls, in order, for compact test checks.
    [[nodiscard]] static std::vector<std::string> CallNames();

    // Default scripts and device, no key, no handlers, nothing loaded or shown, zero count; events
    // still pending are dropped.
    static void Reset();
};

class MaxSdkUtils {
public:
    [[nodiscard]] static bool IsTablet();
    // The adaptive banner's height in density-independent units; width -1 is the screen's.
    [[nodiscard]] static float GetAdaptiveBannerHeight(float width);
    [[nodiscard]] static float GetScreenDensity();
};

}  // namespace engine
