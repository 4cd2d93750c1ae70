#pragma once

#include <memory>
#include <source_location>
#include <string>
#include <string_view>

namespace engine {
class RectTransform;
}

namespace Orvane {
class IAnalyticsManager;
class IAudioManager;
class ILogManager;
template <class TResult>
class IDialog;
}  // namespace Orvane

namespace App {

// The two patterns every game dialog shares: how it sets itself up when it is created, and what
// each of its buttons does before acting. Services are taken as they sit in injected fields: an
// empty one (not registered) skips its step.
struct GameDialogSteps {
    static constexpr float ZoomDuration = 0.25f;  // seconds
    static constexpr float ZoomInitialScale = 0.01f;

    // After the dialog injected its services: installs the zoom transition on layer (none when
    // layer is null) and tracks the dialog under screenName while it shows.
    static void SetUp(Orvane::IDialog<void>& dialog, engine::RectTransform* layer,
                      const std::shared_ptr<Orvane::IAnalyticsManager>& analytics, std::string screenName);

    // A press, once the dialog decided to take it: logs the handler (caller), sends a ClickEvent
    // with button (none when button is empty) and plays the click sound.
    static void Press(const std::shared_ptr<Orvane::ILogManager>& log,
                      const std::shared_ptr<Orvane::IAnalyticsManager>& analytics,
                      const std::shared_ptr<Orvane::IAudioManager>& audio, std::string_view button,
                      std::source_location caller = std::source_location::current());
};

}  // namespace App
