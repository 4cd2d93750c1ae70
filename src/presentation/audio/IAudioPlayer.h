#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace Orvane {

// One sound output that the audio service drives: the music player, the sound player, or a
// managed player of a caller's own.
class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;

    [[nodiscard]] virtual bool IsMuted() const = 0;
    virtual void SetIsMuted(bool value) = 0;
    [[nodiscard]] virtual bool IsLoop() const = 0;
    virtual void SetIsLoop(bool value) = 0;
    [[nodiscard]] virtual float Volume() const = 0;
    virtual void SetVolume(float value) = 0;

    // Starts clip as the player's music at volume (a factor on Volume); the clip that is already
    // playing is not restarted.
    virtual void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume) = 0;
    // Plays clip once at volume on top of the player's Volume; one-shots overlap.
    virtual void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
};

}  // namespace Orvane
