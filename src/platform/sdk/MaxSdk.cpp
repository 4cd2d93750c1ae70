/*
 * Simulates an ad SDK on one shared state object, with outcomes taken from a script per format and
 * events posted to run later. A full-screen ad goes from Load, which sets a ready flag on a fill,
 * to Show, which uses that flag up, to CloseShowing, reached by a pointer release, a timer or
 * CloseAd. Banners and MRecs live in a separate table: creating one also starts its load, and
 * revenue is reported once per fill, when the view is visible. Delayed work carries a generation
 * number that Reset raises, so events from before a Reset are dropped.
 */
#include "platform/sdk/MaxSdk.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/Console.h"
#include "platform/core/Json.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/MaxSdkState.h"
#include "platform/sdk/SdkCallLog.h"

namespace engine {
namespace detail {

// Reset assigns a new value into this same object, so references to the state itself stay valid
// across it.
SdkState& Sdk() {
    // Never destroyed: its registrations must not outlive the registries they point into at exit.
    static SdkState* state = new SdkState;
    return *state;
}

// UnitKey builds its keys from these names too, so two kinds must not share one.
const char* KindName(MaxAdKind kind) {
    switch (kind) {
        case MaxAdKind::Banner:
            return "Banner";
        case MaxAdKind::MRec:
            return "MRec";
        case MaxAdKind::AppOpen:
            return "AppOpen";
        case MaxAdKind::Interstitial:
            return "Interstitial";
        case MaxAdKind::RewardedInterstitial:
            return "RewardedInterstitial";
        case MaxAdKind::Rewarded:
            return "Rewarded";
    }
    return "Unknown";
}

bool IsRewardedKind(MaxAdKind kind) { return kind == MaxAdKind::Rewarded || kind == MaxAdKind::RewardedInterstitial; }

// Converts the render target from pixels to density units: 1080 x 1920 pixels at density 3 give
// 360 x 640. A density of zero or less counts as 1, which avoids dividing by it.
MaxRect ScreenInUnits() {
    const PixelSize size = RenderSystem::TargetSize();
    const float density = Sdk().device.screenDensity > 0.0f ? Sdk().device.screenDensity : 1.0f;
    return {0.0f, 0.0f, static_cast<float>(size.width) / density, static_cast<float>(size.height) / density};
}

// A view placed at a point keeps its stored coordinates. One at an edge is centred across the
// screen and put at the top or the bottom: 320 x 50 at the bottom of a 360 x 640 screen gives x =
// (360 - 320) * 0.5 = 20 and y = 640 - 50 = 590.
MaxRect LayoutOf(const ViewUnit& view) {
    if (!view.atEdge) {
        return {view.x, view.y, view.width, view.height};
    }
    const MaxRect screen = ScreenInUnits();
    const float x = (screen.width - view.width) * 0.5f;
    // The edge is a plain int that holds either position type; a number other than that of
    // TopCenter means the bottom.
    const float y = view.edge == static_cast<int>(BannerPosition::TopCenter) ? 0.0f : screen.height - view.height;
    return {x, y, view.width, view.height};
}

}  // namespace detail

namespace {

using detail::Sdk;

// The kinds serve as indexes into the script, event group and seen-id tables, so a new kind needs
// a slot in each.
std::size_t IndexOf(MaxAdKind kind) { return static_cast<std::size_t>(kind); }

// The log is written first because the push moves the call away.
void Record(Json call) {
    SdkCallLog::Append("MaxSdk", MaxSdk::LogFileName, call);
    Sdk().calls.push_back(std::move(call));
}

Json Call(std::string_view name) {
    Json call = Json::object();
    call["call"] = name;
    return call;
}

Json Call(std::string_view name, std::string_view id) {
    Json call = Call(name);
    call["adUnitId"] = id;
    return call;
}

// Keeps each id once per format, in order of first use, for the list printed by
// ShowMediationDebugger.
void RememberAdUnit(MaxAdKind kind, std::string_view id) {
    auto& seen = Sdk().adUnitsSeen[IndexOf(kind)];
    if (std::find(seen.begin(), seen.end(), id) == seen.end()) {
        seen.emplace_back(id);
    }
}

// Reads the script at the moment of the call. Posted events call this when they run, so they
// report the network and revenue set by then, not those set when the ad was requested.
MaxAdInfo InfoOf(MaxAdKind kind, std::string_view id) {
    const auto& script = Sdk().scripts[IndexOf(kind)];
    MaxAdInfo info;
    info.AdUnitIdentifier = std::string(id);
    info.NetworkName = script.networkName;
    info.Revenue = script.revenue;
    info.RevenuePrecision = script.revenuePrecision;
    return info;
}

// Runs action after milliseconds of real time (at the next frame for 0), unless Reset came first.
Task<> After(int generation, int milliseconds, std::function<void()> action) {
    co_await DelayRealtime(milliseconds);
    if (Sdk().generation == generation) {
        action();
    }
}

// The generation is read now, at posting time; reading it inside the task would make the
// comparison there always succeed.
void Post(int milliseconds, std::function<void()> action) {
    Forget(After(Sdk().generation, milliseconds, std::move(action)), "MaxSdk event");
}

// Adds the drawing callback only when none is active, so repeated shows and view creations share
// one registration.
void EnsureOverlay() {
    if (!Sdk().overlay.Active()) {
        Sdk().overlay = ScreenOverlays::Add(&detail::DrawSdkOverlay);
    }
}

Task<> Report(int generation, MaxSdk::Script script) {
    co_await DelayRealtime(script.delayMilliseconds);
    // The check comes before the handlers are touched, so a start from before a Reset does not
    // report to handlers added after it.
    if (Sdk().generation != generation) {
        co_return;
    }
    // An unsuccessful start still calls the handlers, with a false flag; only Never and Fail leave
    // them uncalled.
    const SdkConfiguration configuration{script.answer == MaxSdk::Answer::Success};
    // Handlers may remove themselves or add others while the event runs: walk a copy, and skip an
    // entry that an earlier handler removed.
    const std::vector<detail::StartHandler> handlers = Sdk().handlers;
    // A handler added during this walk is not in the copy and first hears of a later report.
    for (const auto& handler : handlers) {
        const auto& live = Sdk().handlers;
        if (std::any_of(live.begin(), live.end(), [&](const auto& h) { return h.id == handler.id; })) {
            handler.callback(configuration);
        }
    }
}

// ----- full-screen formats

// Each format keeps its own ad units, even under one id.
std::string UnitKey(MaxAdKind kind, std::string_view id) {
    // With the id "a", an interstitial is stored under "Interstitial|a" and a rewarded ad under
    // "Rewarded|a".
    return std::string(detail::KindName(kind)) + "|" + std::string(id);
}

// Uses find rather than the index operator, so asking about an unknown id does not create a unit.
bool IsReady(MaxAdKind kind, std::string_view id) {
    auto it = Sdk().fullScreenUnits.find(UnitKey(kind, id));
    return it != Sdk().fullScreenUnits.end() && it->second.ready;
}

void Load(MaxAdKind kind, std::string_view name, std::string_view id) {
    Record(Call(name, id));
    RememberAdUnit(kind, id);
    // Creates the unit on first use. Its ready flag is not cleared by a new load, so an ad filled
    // earlier can still be shown while this load is pending or after it fails.
    auto& unit = Sdk().fullScreenUnits[UnitKey(kind, id)];
    if (unit.loading) {
        return;  // joins the pending load: one answer
    }
    const auto script = Sdk().scripts[IndexOf(kind)];
    // Returns before the loading flag is set; otherwise the unit would count as loading for good
    // and later loads would be swallowed.
    if (script.load == MaxSdk::LoadAnswer::Never) {
        return;
    }
    unit.loading = true;
    // The id is copied into a string because the caller's view may no longer be valid when the
    // answer runs.
    Post(script.loadDelayMilliseconds, [kind, adUnit = std::string(id)] {
        auto& loading = Sdk().fullScreenUnits[UnitKey(kind, adUnit)];
        // Cleared before any event is raised, so a handler can call Load again, for instance to
        // retry after a failure.
        loading.loading = false;
        // The delay came from the script at request time, but the outcome comes from the script
        // now: changing NoFill to Fill while a load is pending makes it fill.
        const auto& now = Sdk().scripts[IndexOf(kind)];
        auto& group = MaxSdkCallbacks::Group(kind);
        switch (now.load) {
            case MaxSdk::LoadAnswer::Fill:
                loading.ready = true;
                group.OnAdLoadedEvent.Raise(adUnit, InfoOf(kind, adUnit));
                return;
            case MaxSdk::LoadAnswer::NoFill:
                group.OnAdLoadFailedEvent.Raise(adUnit, MaxErrorInfo{204, "No fill"});
                return;
            case MaxSdk::LoadAnswer::Fail:
                group.OnAdLoadFailedEvent.Raise(adUnit, MaxErrorInfo{-1, now.loadFailureMessage});
                return;
            case MaxSdk::LoadAnswer::Never:
                return;
        }
    });
}

// Posts the failure instead of raising it, so handlers do not run inside the Show call that
// failed.
void DisplayFailed(MaxAdKind kind, const std::string& adUnit, std::string message) {
    Post(0, [kind, adUnit, message = std::move(message)] {
        MaxSdkCallbacks::Group(kind).OnAdDisplayFailedEvent.Raise(adUnit, MaxErrorInfo{-1, message},
                                                                  InfoOf(kind, adUnit));
    });
}

// Declared ahead because OnPointer and Show use it before its definition.
void CloseShowing();

// Reacts to the release only, not the press. The rectangle's borders count as inside, and releases
// elsewhere leave the ad open.
void OnPointer(const PointerEvent& event) {
    if (!Sdk().showing || event.phase != PointerPhase::Up) {
        return;
    }
    const MaxRect button = detail::CloseButtonRect(RenderSystem::TargetSize());
    const bool inside = event.position.x >= button.x && event.position.x <= button.x + button.width &&
                        event.position.y >= button.y && event.position.y <= button.y + button.height;
    if (inside) {
        CloseShowing();
    }
}

// Records the request first, then checks in order: the scripted answer, another ad showing, and
// readiness. The first that applies decides, and none of these early exits clears the ready flag,
// so a loaded ad remains available for a later try.
void Show(MaxAdKind kind, std::string_view name, std::string_view id, std::string_view placement,
          std::string_view customData) {
    Json call = Call(name, id);
    call["placement"] = placement;
    call["customData"] = customData;
    Record(std::move(call));
    RememberAdUnit(kind, id);
    const std::string adUnit(id);
    const auto script = Sdk().scripts[IndexOf(kind)];
    if (script.show == MaxSdk::ShowAnswer::Never) {
        return;
    }
    if (script.show == MaxSdk::ShowAnswer::DisplayFailure) {
        DisplayFailed(kind, adUnit, script.displayFailureMessage);
        return;
    }
    if (Sdk().showing) {
        DisplayFailed(kind, adUnit, "Another ad is showing");
        return;
    }
    auto unit = Sdk().fullScreenUnits.find(UnitKey(kind, adUnit));
    if (unit == Sdk().fullScreenUnits.end() || !unit->second.ready) {
        DisplayFailed(kind, adUnit, "Ad not ready");
        return;
    }
    // One fill allows one show; the unit must be loaded again before the next.
    unit->second.ready = false;
    const int serial = Sdk().nextShowSerial++;
    // The script is stored by value with the ad, so a later SetAdScript does not change the
    // countdown or reward of the ad on screen.
    Sdk().showing = detail::ShowingAd{kind, adUnit, script, Time::RealtimeSinceStart(), serial};
    EnsureOverlay();
    // The registration is held in the state and dropped in CloseShowing, so the listener is in
    // place only while an ad is up.
    Sdk().pointer = Input::AddPointerListener(&OnPointer);
    Post(0, [kind, adUnit] {
        // Display is reported before revenue, both in the same posted step.
        auto& group = MaxSdkCallbacks::Group(kind);
        group.OnAdDisplayedEvent.Raise(adUnit, InfoOf(kind, adUnit));
        group.OnAdRevenuePaidEvent.Raise(adUnit, InfoOf(kind, adUnit));
    });
    if (Sdk().autoClose) {
        // Seconds become whole milliseconds plus one, so that the truncation does not close the ad
        // before its countdown ends: 5 seconds give 5001. A negative duration is raised to zero
        // and gives 1.
        const int milliseconds = static_cast<int>(std::max(0.0f, script.placeholderSeconds) * 1000.0f) + 1;
        Post(milliseconds, [serial] {
            // The serial ties the timer to its own ad. If ad 3 was closed by hand and ad 4 is now
            // showing, the timer of ad 3 finds 4 and leaves it open.
            if (Sdk().showing && Sdk().showing->serial == serial) {
                CloseShowing();
            }
        });
    }
}

void CloseShowing() {
    if (!Sdk().showing) {
        return;
    }
    // Copied because the reset below destroys the original, while the posted events still need its
    // kind and ad unit.
    const detail::ShowingAd closed = *Sdk().showing;
    // Must be worked out before the reset, since IsCountdownOver answers false once no ad is
    // showing. Closing early therefore gives no reward even for a rewarded format.
    const bool rewarded =
        detail::IsRewardedKind(closed.kind) && closed.script.grantsReward && MaxSdk::IsCountdownOver();
    Sdk().showing.reset();
    Sdk().pointer.Reset();
    Sdk().textCache.clear();
    Json call = Call("CloseAd", closed.adUnit);
    call["rewarded"] = rewarded;
    Record(std::move(call));
    // By the time these events run, showing is already empty, so a hidden handler can show the
    // next ad at once. The reward, if earned, is raised before the hidden event.
    Post(0, [closed, rewarded] {
        auto& group = MaxSdkCallbacks::Group(closed.kind);
        if (rewarded) {
            group.OnAdReceivedRewardEvent.Raise(closed.adUnit, MaxReward{"coins", 1},
                                                InfoOf(closed.kind, closed.adUnit));
        }
        group.OnAdHiddenEvent.Raise(closed.adUnit, InfoOf(closed.kind, closed.adUnit));
    });
}

// ----- view ads

void CreateView(MaxAdKind kind, std::string_view name, std::string_view id, int edge) {
    Json call = Call(name, id);
    call["position"] = edge;
    Record(std::move(call));
    RememberAdUnit(kind, id);
    const auto& device = Sdk().device;
    detail::ViewUnit view;
    view.kind = kind;
    view.edge = edge;
    // Sizes are in the same density units as ScreenInUnits; at density 3, a 320 x 50 banner
    // corresponds to 960 x 150 pixels.
    if (kind == MaxAdKind::MRec) {
        view.width = 300.0f;
        view.height = 250.0f;
    } else {
        view.width = device.isTablet ? 728.0f : 320.0f;
        view.height = device.isTablet ? 90.0f : 50.0f;
    }
    // Views are keyed by the id alone. Creating one again under the same id replaces the old
    // entry, including its visibility, placement and payment flags.
    Sdk().viewUnits[std::string(id)] = view;
    EnsureOverlay();
    const auto script = Sdk().scripts[IndexOf(kind)];
    // The view exists but stays unloaded; showing it then marks it visible without reporting
    // revenue.
    if (script.load == MaxSdk::LoadAnswer::Never) {
        return;
    }
    Post(script.loadDelayMilliseconds, [kind, adUnit = std::string(id)] {
        auto it = Sdk().viewUnits.find(adUnit);
        if (it == Sdk().viewUnits.end()) {
            return;  // destroyed meanwhile
        }
        const auto& now = Sdk().scripts[IndexOf(kind)];
        auto& group = MaxSdkCallbacks::Group(kind);
        if (now.load == MaxSdk::LoadAnswer::Fill) {
            it->second.loaded = true;
            // Each fill opens one new revenue report, made below if the view is visible or later
            // by SetViewVisible.
            it->second.paidSinceLoad = false;
            group.OnAdLoadedEvent.Raise(adUnit, InfoOf(kind, adUnit));
            // Looks the view up again because the loaded handler may have destroyed or hidden it,
            // which would leave the earlier iterator unusable.
            if (auto again = Sdk().viewUnits.find(adUnit); again != Sdk().viewUnits.end() && again->second.visible) {
                // Set before the event is raised, so a handler that shows the same view again does
                // not cause a second report for this fill.
                again->second.paidSinceLoad = true;
                group.OnAdRevenuePaidEvent.Raise(adUnit, InfoOf(kind, adUnit));
            }
        } else if (now.load != MaxSdk::LoadAnswer::Never) {
            const std::string message = now.load == MaxSdk::LoadAnswer::NoFill ? "No fill" : now.loadFailureMessage;
            group.OnAdLoadFailedEvent.Raise(adUnit,
                                            MaxErrorInfo{now.load == MaxSdk::LoadAnswer::NoFill ? 204 : -1, message});
        }
    });
}

// Gives null for an unknown id. The pointer is valid only while the entry exists, so callers use
// it within their own call and do not keep it.
detail::ViewUnit* FindView(std::string_view id) {
    auto it = Sdk().viewUnits.find(id);
    return it == Sdk().viewUnits.end() ? nullptr : &it->second;
}

// Covers a view that was filled while hidden: the first show reports its revenue. Hiding and
// showing it again reports nothing until another fill clears the flag. For an unknown id the call
// is only recorded.
void SetViewVisible(std::string_view name, std::string_view id, bool visible) {
    Record(Call(name, id));
    detail::ViewUnit* view = FindView(id);
    if (view == nullptr) {
        return;
    }
    view->visible = visible;
    if (visible && view->loaded && !view->paidSinceLoad) {
        view->paidSinceLoad = true;
        // Taken by value because the view may be destroyed before the posted event runs.
        const MaxAdKind kind = view->kind;
        Post(0, [kind, adUnit = std::string(id)] {
            MaxSdkCallbacks::Group(kind).OnAdRevenuePaidEvent.Raise(adUnit, InfoOf(kind, adUnit));
        });
    }
}

void PlaceAtEdge(std::string_view name, std::string_view id, int edge) {
    Json call = Call(name, id);
    call["position"] = edge;
    Record(std::move(call));
    if (detail::ViewUnit* view = FindView(id)) {
        view->atEdge = true;
        view->edge = edge;
    }
}

// Turns edge placement off, so LayoutOf returns this point as given, without centring it or
// keeping it on the screen, until PlaceAtEdge is called.
void PlaceAtPoint(std::string_view name, std::string_view id, float x, float y) {
    Json call = Call(name, id);
    call["x"] = x;
    call["y"] = y;
    Record(std::move(call));
    if (detail::ViewUnit* view = FindView(id)) {
        view->atEdge = false;
        view->x = x;
        view->y = y;
    }
}

// Layout queries are recorded like commands, so they appear in Calls too. An unknown id gives a
// default MaxRect.
MaxRect Layout(std::string_view name, std::string_view id) {
    Record(Call(name, id));
    const detail::ViewUnit* view = FindView(id);
    return view == nullptr ? MaxRect{} : detail::LayoutOf(*view);
}

// A load still pending finds no view when it answers and raises nothing, unless the id has been
// created again by then.
void Destroy(std::string_view name, std::string_view id) {
    Record(Call(name, id));
    auto it = Sdk().viewUnits.find(id);
    if (it != Sdk().viewUnits.end()) {
        Sdk().viewUnits.erase(it);
    }
}

// Extra parameters are recorded and otherwise have no effect, apart from the adaptive case in
// SetBannerExtraParameter.
void LocalExtra(std::string_view name, std::string_view id, std::string_view key, std::string_view value) {
    Json call = Call(name, id);
    call["key"] = key;
    call["value"] = value;
    Record(std::move(call));
}

}  // namespace

// ----- callbacks

int MaxSdkCallbacks::AddSdkInitializedHandler(SdkInitializedHandler handler) {
    // Ids are not reused after a removal, so an old id cannot remove a newer handler; Reset starts
    // the numbering over.
    const int id = Sdk().nextHandlerId++;
    Sdk().handlers.push_back({id, std::move(handler)});
    return id;
}

// Removing an unknown id does nothing. Report checks this live list before each callback, so a
// handler removed during the event is skipped.
void MaxSdkCallbacks::RemoveSdkInitializedHandler(int id) {
    std::erase_if(Sdk().handlers, [id](const detail::StartHandler& handler) { return handler.id == id; });
}

std::size_t MaxSdkCallbacks::SdkInitializedHandlerCount() { return Sdk().handlers.size(); }

// The named getters below return entries of the same table that loads and shows raise their events
// on.
MaxAdEventGroup& MaxSdkCallbacks::Group(MaxAdKind kind) { return Sdk().groups[IndexOf(kind)]; }
MaxAdEventGroup& MaxSdkCallbacks::Banner() { return Group(MaxAdKind::Banner); }
MaxAdEventGroup& MaxSdkCallbacks::MRec() { return Group(MaxAdKind::MRec); }
MaxAdEventGroup& MaxSdkCallbacks::AppOpen() { return Group(MaxAdKind::AppOpen); }
MaxAdEventGroup& MaxSdkCallbacks::Interstitial() { return Group(MaxAdKind::Interstitial); }
MaxAdEventGroup& MaxSdkCallbacks::RewardedInterstitial() { return Group(MaxAdKind::RewardedInterstitial); }
MaxAdEventGroup& MaxSdkCallbacks::Rewarded() { return Group(MaxAdKind::Rewarded); }

// ----- start

void MaxSdk::SetSdkKey(std::string key) {
    Json call = Call("SetSdkKey");
    // Records only whether a key was given; the key itself stays out of the log and of Calls.
    call["hasKey"] = !key.empty();
    Record(std::move(call));
    Sdk().sdkKey = std::move(key);
}

bool MaxSdk::HasSdkKey() { return !Sdk().sdkKey.empty(); }

// The start is counted and recorded before the script decides, so failed and unanswered starts
// show up as well. Fail throws straight from this call, while the other answers arrive through
// Report or not at all.
void MaxSdk::InitializeSdk() {
    auto& state = Sdk();
    ++state.starts;
    Record(Call("InitializeSdk"));
    switch (state.script.answer) {
        case Answer::Fail:
            throw std::runtime_error("SDK start failed");
        case Answer::Never:
            return;
        case Answer::Success:
        case Answer::Unsuccessful:
            // The script is passed by value, so a SetScript made during the delay does not alter
            // this report.
            Forget(Report(state.generation, state.script), "MaxSdk start report");
            return;
    }
}

int MaxSdk::InitializeCount() { return Sdk().starts; }

void MaxSdk::ShowMediationDebugger() {
    Record(Call("ShowMediationDebugger"));
    std::string text = "Mediation debugger: SDK key " + std::string(HasSdkKey() ? "set" : "not set");
    // Walks the table by index and turns each index back into a kind, the reverse of IndexOf.
    for (std::size_t kind = 0; kind < Sdk().adUnitsSeen.size(); ++kind) {
        text += "\n  ";
        text += detail::KindName(static_cast<MaxAdKind>(kind));
        text += ":";
        const auto& seen = Sdk().adUnitsSeen[kind];
        if (seen.empty()) {
            text += " none";
        }
        for (const auto& id : seen) {
            text += " " + id;
        }
    }
    Console::Info(text);
}

// ----- full-screen formats

bool MaxSdk::IsAppOpenAdReady(std::string_view id) { return IsReady(MaxAdKind::AppOpen, id); }
bool MaxSdk::IsInterstitialReady(std::string_view id) { return IsReady(MaxAdKind::Interstitial, id); }
bool MaxSdk::IsRewardedInterstitialAdReady(std::string_view id) { return IsReady(MaxAdKind::RewardedInterstitial, id); }
bool MaxSdk::IsRewardedAdReady(std::string_view id) { return IsReady(MaxAdKind::Rewarded, id); }

// The name passed along is what CallNames later returns, so it must match the public function for
// tests that compare names.
void MaxSdk::LoadAppOpenAd(std::string_view id) { Load(MaxAdKind::AppOpen, "LoadAppOpenAd", id); }
void MaxSdk::LoadInterstitial(std::string_view id) { Load(MaxAdKind::Interstitial, "LoadInterstitial", id); }
void MaxSdk::LoadRewardedInterstitialAd(std::string_view id) {
    Load(MaxAdKind::RewardedInterstitial, "LoadRewardedInterstitialAd", id);
}
void MaxSdk::LoadRewardedAd(std::string_view id) { Load(MaxAdKind::Rewarded, "LoadRewardedAd", id); }

void MaxSdk::ShowAppOpenAd(std::string_view id, std::string_view placement, std::string_view customData) {
    Show(MaxAdKind::AppOpen, "ShowAppOpenAd", id, placement, customData);
}
void MaxSdk::ShowInterstitial(std::string_view id, std::string_view placement, std::string_view customData) {
    Show(MaxAdKind::Interstitial, "ShowInterstitial", id, placement, customData);
}
void MaxSdk::ShowRewardedInterstitialAd(std::string_view id, std::string_view placement, std::string_view customData) {
    Show(MaxAdKind::RewardedInterstitial, "ShowRewardedInterstitialAd", id, placement, customData);
}
void MaxSdk::ShowRewardedAd(std::string_view id, std::string_view placement, std::string_view customData) {
    Show(MaxAdKind::Rewarded, "ShowRewardedAd", id, placement, customData);
}

void MaxSdk::SetInterstitialLocalExtraParameter(std::string_view id, std::string_view key, std::string_view value) {
    LocalExtra("SetInterstitialLocalExtraParameter", id, key, value);
}
void MaxSdk::SetRewardedAdLocalExtraParameter(std::string_view id, std::string_view key, std::string_view value) {
    LocalExtra("SetRewardedAdLocalExtraParameter", id, key, value);
}

// ----- view ads

void MaxSdk::CreateBanner(std::string_view id, BannerPosition position) {
    CreateView(MaxAdKind::Banner, "CreateBanner", id, static_cast<int>(position));
}
void MaxSdk::CreateMRec(std::string_view id, AdViewPosition position) {
    CreateView(MaxAdKind::MRec, "CreateMRec", id, static_cast<int>(position));
}

void MaxSdk::SetBannerExtraParameter(std::string_view id, std::string_view key, std::string_view value) {
    LocalExtra("SetBannerExtraParameter", id, key, value);
    // Resizes only a view that already exists, so the banner must be created first; before that,
    // the parameter is merely recorded. Only the exact text "true" counts, and other values do not
    // restore the standard size.
    if (key == "adaptive_banner" && value == "true") {
        if (detail::ViewUnit* view = FindView(id)) {
            view->width = detail::ScreenInUnits().width;
            view->height = MaxSdkUtils::GetAdaptiveBannerHeight(-1.0f);
        }
    }
}

void MaxSdk::SetBannerWidth(std::string_view id, float width) {
    Json call = Call("SetBannerWidth", id);
    call["width"] = width;
    Record(std::move(call));
    if (detail::ViewUnit* view = FindView(id)) {
        // An edge placement is worked out on each query, so the banner stays centred: width 200 on
        // a 360 wide screen gives x = 80.
        view->width = width;
    }
}

void MaxSdk::ShowBanner(std::string_view id) { SetViewVisible("ShowBanner", id, true); }
void MaxSdk::HideBanner(std::string_view id) { SetViewVisible("HideBanner", id, false); }
void MaxSdk::ShowMRec(std::string_view id) { SetViewVisible("ShowMRec", id, true); }
void MaxSdk::HideMRec(std::string_view id) { SetViewVisible("HideMRec", id, false); }

void MaxSdk::UpdateBannerPosition(std::string_view id, BannerPosition position) {
    PlaceAtEdge("UpdateBannerPosition", id, static_cast<int>(position));
}
void MaxSdk::UpdateBannerPosition(std::string_view id, float x, float y) {
    PlaceAtPoint("UpdateBannerPosition", id, x, y);
}
void MaxSdk::UpdateMRecPosition(std::string_view id, AdViewPosition position) {
    PlaceAtEdge("UpdateMRecPosition", id, static_cast<int>(position));
}
void MaxSdk::UpdateMRecPosition(std::string_view id, float x, float y) { PlaceAtPoint("UpdateMRecPosition", id, x, y); }

MaxRect MaxSdk::GetBannerLayout(std::string_view id) { return Layout("GetBannerLayout", id); }
MaxRect MaxSdk::GetMRecLayout(std::string_view id) { return Layout("GetMRecLayout", id); }
void MaxSdk::DestroyBanner(std::string_view id) { Destroy("DestroyBanner", id); }
void MaxSdk::DestroyMRec(std::string_view id) { Destroy("DestroyMRec", id); }

// ----- scripts and inspection

void MaxSdk::SetScript(Script script) { Sdk().script = script; }
// Loads already pending see the new script when they answer, while an ad on screen keeps the copy
// taken when it was shown.
void MaxSdk::SetAdScript(MaxAdKind kind, AdScript script) { Sdk().scripts[IndexOf(kind)] = std::move(script); }
const MaxSdk::AdScript& MaxSdk::GetAdScript(MaxAdKind kind) { return Sdk().scripts[IndexOf(kind)]; }
void MaxSdk::SetDevice(Device device) { Sdk().device = device; }
// Read when an ad is shown: turning it on later does not close the current ad, and turning it off
// does not cancel a timer already posted.
void MaxSdk::SetAutoClose(bool autoClose) { Sdk().autoClose = autoClose; }

bool MaxSdk::IsShowingAd() { return Sdk().showing.has_value(); }
std::string MaxSdk::ShowingAdUnit() { return Sdk().showing ? Sdk().showing->adUnit : std::string(); }

// False when no ad is showing. The exact end counts as over: an ad started at 10 with 5 seconds is
// still counting at 14.5 and over at 15.
bool MaxSdk::IsCountdownOver() {
    const auto& showing = Sdk().showing;
    return showing && Time::RealtimeSinceStart() - showing->startedAt >= showing->script.placeholderSeconds;
}

// Works before the countdown ends too, in which case the ad closes without a reward. The result
// tells whether there was an ad to close.
bool MaxSdk::CloseAd() {
    if (!Sdk().showing) {
        return false;
    }
    CloseShowing();
    return true;
}

MaxRect MaxSdk::CloseButtonRect() { return detail::CloseButtonRect(RenderSystem::TargetSize()); }

bool MaxSdk::IsViewVisible(std::string_view id) {
    const detail::ViewUnit* view = FindView(id);
    return view != nullptr && view->visible;
}

// Refers to the live list, which grows with later calls and is emptied by Reset; copy it to
// compare two moments.
const std::vector<Json>& MaxSdk::Calls() { return Sdk().calls; }

std::vector<std::string> MaxSdk::CallNames() {
    std::vector<std::string> names;
    for (const auto& call : Sdk().calls) {
        names.push_back(call.value("call", std::string()));
    }
    return names;
}

void MaxSdk::Reset() {
    // Carried over the assignment below, which would otherwise put the number back to its initial
    // value and let events posted before the Reset match again.
    const int generation = Sdk().generation + 1;
    Sdk() = detail::SdkState{};
    Sdk().generation = generation;
}

// ----- device

bool MaxSdkUtils::IsTablet() { return Sdk().device.isTablet; }

// The width argument is ignored: the height comes from the device settings whatever width is asked
// for.
float MaxSdkUtils::GetAdaptiveBannerHeight(float) { return Sdk().device.adaptiveBannerHeight; }

float MaxSdkUtils::GetScreenDensity() { return Sdk().device.screenDensity; }

}  // namespace engine
