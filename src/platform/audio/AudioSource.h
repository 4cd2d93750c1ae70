#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// A component that plays sounds: its own clip (Play, looped or once) and any number of
// overlapping one-shots. Volume, mute, pause and stop apply to both. With a silent device it
// keeps the same state without output: a looped clip "plays" until stopped, a single play ends
// at once. Main thread only. Everything it plays stops when it is disabled or destroyed.
class AudioSource : public Component {
public:
    AudioSource();

    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const noexcept { return _clip; }
    // Takes effect at the next Play; a playing clip goes on.
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }

    // Silences output without stopping anything: playback goes on and is heard again at once
    // when unmuted.
    [[nodiscard]] bool Mute() const noexcept { return _mute; }
    void SetMute(bool mute);
    // Read by the next Play.
    [[nodiscard]] bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) noexcept { _loop = loop; }
    // 0 to 1 (outside values are kept but play clamped); applies at once to what plays.
    [[nodiscard]] float Volume() const noexcept { return _volume; }
    void SetVolume(float volume);

    // Plays the clip from its start (restarting it when it plays); nothing without a clip.
    void Play();
    // Plays clip once at volume x volumeScale beside whatever plays; several overlap.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Pause holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    void Stop();

    // The clip started by Play is playing and not paused (one-shots do not count).
    [[nodiscard]] bool IsPlaying() const noexcept;
    [[nodiscard]] bool IsPaused() const noexcept { return _paused; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The channel plays this source's clip or one of its one-shots.
    [[nodiscard]] bool Mine(int channel) const noexcept;
    void ApplyVolume() const;
    [[nodiscard]] int Effective(float scale) const noexcept;

    std::uint64_t _id;
    std::shared_ptr<AudioClip> _clip;
    // Clips kept alive while their channels may still play them.
    std::shared_ptr<AudioClip> _playing;
    std::vector<std::shared_ptr<AudioClip>> _oneShots;
    int _channel = -1;
    bool _mute = false;
    bool _loop = false;
    bool _paused = false;
    bool _silentPlaying = false;  // logical state without a device
    float _volume = 1.0f;
};

}  // namespace engine
