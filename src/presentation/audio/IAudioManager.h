#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Task.h"
#include "presentation/audio/SoundId.h"

namespace Orvane {

class IAudioPlayer;

// The shared audio service, registered in the process-wide locator at start-up: music and sounds
// by id with four saved player settings. Gameplay holds it in injected fields that stay empty when
// no audio service is registered; it is then simply not called (see AudioManagerExtensions).
//
// Plays and music controls before Initialize() has finished are skipped; the settings, IsMuted
// and ToManaged are for after it. Playing never fails: an id the sound table lacks, or one whose
// entry has no clip, is logged and skipped. Main thread only.
class IAudioManager {
public:
    using ServiceInterface = IAudioManager;
    static constexpr std::string_view ServiceName = "Orvane.IAudioManager";

    virtual ~IAudioManager() = default;

    // Memoised: every call awaits the same run, which creates the players, reads the settings
    // record and loads the clips.
    virtual engine::Task<> Initialize() = 0;

    // Silences music and sounds without touching the saved settings (not saved; false at start).
    [[nodiscard]] virtual bool IsMuted() const = 0;
    virtual void SetIsMuted(bool value) = 0;
    // The saved settings; a setter saves only when the value changes (volumes: beyond one
    // millionth of the larger magnitude), then applies it. Volumes are stored as given.
    [[nodiscard]] virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    [[nodiscard]] virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    [[nodiscard]] virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float value) = 0;
    [[nodiscard]] virtual float SoundVolume() const = 0;
    virtual void SetSoundVolume(float value) = 0;

    // Remembers id as the current music and plays it on the music player; no id replays the
    // current music. The music already playing is not restarted. Does nothing when the service
    // has no music player. Never fails.
    virtual void PlayMusic(std::optional<SoundId> id, float volume) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;
    // Plays the sound of id at volume (relative to the saved sound volume), subject to the sound
    // switch and the per-sound replay lock. Does nothing when the service has no sound player.
    virtual void PlaySound(SoundId id, float volume) = 0;

    // A view whose PlaySound plays on player (with the shared table and locks) and whose player
    // follows the sound settings until the view is disposed. player must outlive the view's
    // registration: dispose the view before the player goes.
    [[nodiscard]] virtual std::shared_ptr<IAudioManager> ToManaged(IAudioPlayer& player) = 0;

    // Ends the service's use of its players (the shared service destroys its player objects).
    virtual void Dispose() = 0;
};

}  // namespace Orvane
