/*
 * Carries out the set-up and press steps that the game's dialogs share. A dialog calls SetUp from
 * Awake, once its services are injected, and Press from a button handler before it acts on the
 * press.
 */
#include "screens/dialogs/common/GameDialogSteps.h"

#include "core/log/ILogManager.h"
#include "monetization/AnalyticsManagerExtensions.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "screens/analytics/ClickEvent.h"

namespace App {

void GameDialogSteps::SetUp(Orvane::IDialog<void>& dialog, engine::RectTransform* layer,
                            const std::shared_ptr<Orvane::IAnalyticsManager>& analytics, std::string screenName) {
    if (layer != nullptr) Orvane::DialogExtensions::AddZoomTransition(dialog, *layer, ZoomDuration, ZoomInitialScale);
    if (analytics) Orvane::AnalyticsManagerExtensions::TrackDialog(analytics, dialog, std::move(screenName));
}

void GameDialogSteps::Press(const std::shared_ptr<Orvane::ILogManager>& log,
                            const std::shared_ptr<Orvane::IAnalyticsManager>& analytics,
                            const std::shared_ptr<Orvane::IAudioManager>& audio, std::string_view button,
                            std::source_location caller) {
    // The caller is passed on explicitly so that the log names the button's handler; the default
    // argument is evaluated where Press is called.
    if (log) log->Log({}, caller);
    // An empty button name skips only the analytics event; the log entry and the click sound still
    // follow.
    if (analytics && !button.empty()) {
        ClickEvent click;
        click.Button = std::string(button);
        Orvane::AnalyticsManagerExtensions::LogEvent(*analytics, click);
    }
    Orvane::AudioManagerExtensions::PlaySound(audio, Audio::Click, 1.0f);
}

}  // namespace App
