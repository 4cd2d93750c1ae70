#pragma once

#include <optional>
#include <string_view>

#include "presentation/SoundId.h"

namespace Orvane {

// The shared audio service, registered in the process-wide locator at start-up. Gameplay holds it
// in injected fields that stay empty when no audio service is registered; it is then simply not
// called (see AudioManagerExtensions).
class IAudioManager {
public:
    using ServiceInterface = IAudioManager;
    static constexpr std::string_view ServiceName = "Orvane.IAudioManager";

    virtual ~IAudioManager() = default;

    // Remembers id as the current music and plays it on the music player; no id replays the
    // current music. Does nothing when the service has no music player. Never fails.
    virtual void PlayMusic(std::optional<SoundId> id, float volume) = 0;
    // Plays the sound of id at volume (relative to the saved sound volume), subject to the sound
    // switch and the per-sound replay lock. Does nothing when the service has no sound player.
    virtual void PlaySound(SoundId id, float volume) = 0;
};

}  // namespace Orvane
