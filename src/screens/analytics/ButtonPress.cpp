/*
 * Runs the shared log, analytics and sound steps of a button press on the services the handler
 * passes in.
 */
#include "screens/analytics/ButtonPress.h"

#include "core/log/ILogManager.h"
#include "monetization/AnalyticsManagerExtensions.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "screens/analytics/ClickEvent.h"

namespace App {

void TrackButtonPress(const std::shared_ptr<Orvane::ILogManager>& logManager,
                      const std::shared_ptr<Orvane::IAnalyticsManager>& analyticsManager,
                      const std::shared_ptr<Orvane::IAudioManager>& audioManager, std::string button,
                      std::source_location caller) {
    // The message is empty; caller defaults to the place of the call and so identifies the
    // handler.
    if (logManager) logManager->Log({}, caller);
    // LogEvent is given a reference, so the pointer is checked before it is dereferenced.
    if (analyticsManager)
        Orvane::AnalyticsManagerExtensions::LogEvent(*analyticsManager, ClickEvent(std::move(button)));
    Orvane::AudioManagerExtensions::PlaySound(audioManager, Audio::Click, 1.0f);
}

}  // namespace App
