#pragma once

#include <memory>
#include <source_location>
#include <string>

namespace Orvane {
class IAnalyticsManager;
class IAudioManager;
class ILogManager;
}  // namespace Orvane

namespace App {

// The steps every button of the game's screens and dialogs takes before it acts, in this order:
// the press logged with the handler's own name, file and line, its "track_click" event with the
// button's name, the click sound. A service that is not there is skipped.
void TrackButtonPress(const std::shared_ptr<Orvane::ILogManager>& logManager,
                      const std::shared_ptr<Orvane::IAnalyticsManager>& analyticsManager,
                      const std::shared_ptr<Orvane::IAudioManager>& audioManager, std::string button,
                      std::source_location caller = std::source_location::current());

}  // namespace App
