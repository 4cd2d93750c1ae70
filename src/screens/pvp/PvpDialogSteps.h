#pragma once

#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "monetization/ads/contracts/AdResult.h"
#include "platform/core/Task.h"
#include "presentation/dialogs/IDialog.h"

namespace engine {
class RectTransform;
}

namespace Orvane {
class IAdsManager;
class IAnalyticsManager;
class IAudioManager;
class IDialogManager;
class ILogManager;
}  // namespace Orvane

namespace App::Internal {

// The steps every game dialog shares, for the two match result dialogs.
struct PvpDialogSteps {
    // The zoom transition on layer (0.25 s from scale 0.01) and the dialog tracked as a screen.
    static void SetUp(Orvane::IDialog<>& dialog, engine::RectTransform* layer,
                      const std::shared_ptr<Orvane::IAnalyticsManager>& analytics, std::string screenName);
    // The start of a button handler: false (ignore the press) while the dialog is not fully shown;
    // otherwise logs the handler (by its name), sends the click with the button's name, plays the click sound.
    static bool Press(const Orvane::IDialog<>& dialog, Orvane::ILogManager* log, Orvane::IAnalyticsManager* analytics,
                      const std::shared_ptr<Orvane::IAudioManager>& audio, std::string_view button,
                      std::string_view handler, std::source_location caller = std::source_location::current());
    // A rewarded ad; any result but Completed shows its message in an info dialog, awaited until
    // it is closed. Answers whether the ad was watched to the end.
    static engine::Task<bool> RewardedAd(std::shared_ptr<Orvane::IAdsManager> ads,
                                         std::shared_ptr<Orvane::IDialogManager> dialogs);
};

}  // namespace App::Internal
