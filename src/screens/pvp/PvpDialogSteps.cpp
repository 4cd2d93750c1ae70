/*
 * Stateless steps for setting up a dialog, starting a button handler and running a rewarded ad.
 * The caller supplies the managers, and a missing analytics, log, ads or dialog manager just drops
 * its step. The answers of Press and RewardedAd tell the caller whether to go on.
 */
#include "screens/pvp/PvpDialogSteps.h"

#include <vector>

#include "core/log/ILogManager.h"
#include "monetization/AnalyticsManagerExtensions.h"
#include "monetization/IAnalyticsEvent.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "monetization/ads/core/AdsManagerExtensions.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/IDialogManager.h"

namespace App::Internal {
namespace {

// The "track_click" record of a button press.
struct Click final : Orvane::IAnalyticsEvent {
    std::string Button;
    [[nodiscard]] std::string Name() const override { return "track_click"; }
    void ListMarkedMembers(std::vector<Orvane::AnalyticsMember>& members) const override {
        members.push_back({Orvane::AnalyticsParameterAttribute("button"), "Button", Button});
    }
};

}  // namespace

void PvpDialogSteps::SetUp(Orvane::IDialog<>& dialog, engine::RectTransform* layer,
                           const std::shared_ptr<Orvane::IAnalyticsManager>& analytics, std::string screenName) {
    // The transition needs a layer to dereference; a dialog without one is still tracked.
    if (layer != nullptr) Orvane::DialogExtensions::AddZoomTransition(dialog, *layer, 0.25f, 0.01f);
    if (analytics) Orvane::AnalyticsManagerExtensions::TrackDialog(analytics, dialog, std::move(screenName));
}

bool PvpDialogSteps::Press(const Orvane::IDialog<>& dialog, Orvane::ILogManager* log,
                           Orvane::IAnalyticsManager* analytics, const std::shared_ptr<Orvane::IAudioManager>& audio,
                           std::string_view button, std::string_view handler, std::source_location caller) {
    // An ignored press leaves no log entry, click record or sound, so a handler must return on
    // false before its own work.
    if (!dialog.IsActive()) return false;
    // The default argument for caller is evaluated at the call site, so file and line point into
    // the handler as long as it doesn't pass one itself.
    if (log != nullptr) log->Log("", handler, caller.file_name(), static_cast<int>(caller.line()));
    if (analytics != nullptr) {
        Click click;
        click.Button = std::string(button);
        Orvane::AnalyticsManagerExtensions::LogEvent(*analytics, click);
    }
    Orvane::AudioManagerExtensions::PlaySound(audio, Audio::Click, 1.0f);
    return true;
}

// Both pointers are taken by value: the coroutine frame then keeps the managers alive across the
// awaits, where references could dangle.
engine::Task<bool> PvpDialogSteps::RewardedAd(std::shared_ptr<Orvane::IAdsManager> ads,
                                              std::shared_ptr<Orvane::IDialogManager> dialogs) {
    if (!ads) co_return false;
    const Orvane::AdShowResult result = co_await Orvane::AdsManagerExtensions::ShowRewardedAd(*ads);
    // Completed returns before the notice. Without a dialog manager, other results answer false at
    // once, with no message shown.
    if (result.first == Orvane::AdResult::Completed) co_return true;
    if (dialogs) co_await Orvane::DialogManagerExtensions::ShowInfoDialog(*dialogs, result.second);
    co_return false;
}

}  // namespace App::Internal
