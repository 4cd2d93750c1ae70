#pragma once

#include <memory>

#include "presentation/audio/IAudioManager.h"

namespace Orvane {

// The audio service of builders that were given none: plays nothing, and its settings are plain
// stored values that nothing reads or saves.
class NullAudioManager final : public IAudioManager, public std::enable_shared_from_this<NullAudioManager> {
public:
    engine::Task<> Initialize() override { return engine::CompletedTask(); }
    [[nodiscard]] bool IsMuted() const override { return _isMuted; }
    void SetIsMuted(bool value) override { _isMuted = value; }
    [[nodiscard]] bool IsMusicEnabled() const override { return _isMusicEnabled; }
    void SetIsMusicEnabled(bool value) override { _isMusicEnabled = value; }
    [[nodiscard]] bool IsSoundEnabled() const override { return _isSoundEnabled; }
    void SetIsSoundEnabled(bool value) override { _isSoundEnabled = value; }
    [[nodiscard]] float MusicVolume() const override { return _musicVolume; }
    void SetMusicVolume(float value) override { _musicVolume = value; }
    [[nodiscard]] float SoundVolume() const override { return _soundVolume; }
    void SetSoundVolume(float value) override { _soundVolume = value; }

    void PlayMusic(std::optional<SoundId>, float) override {}
    void PauseMusic() override {}
    void ResumeMusic() override {}
    void StopMusic() override {}
    void PlaySound(SoundId, float) override {}
    // The null service itself (make it with std::make_shared).
    [[nodiscard]] std::shared_ptr<IAudioManager> ToManaged(IAudioPlayer&) override { return shared_from_this(); }
    void Dispose() override {}

private:
    bool _isMuted = false;
    bool _isMusicEnabled = false;
    bool _isSoundEnabled = false;
    float _musicVolume = 0.0f;
    float _soundVolume = 0.0f;
};

}  // namespace Orvane
