#pragma once

#include <functional>
#include <memory>

#include "presentation/audio/IAudioManager.h"

namespace Orvane {

// A view of the shared service whose sounds play on one managed player: settings, music and
// ToManaged go to the shared service, PlaySound goes to the player callback, Dispose ends the
// player's registration (the player itself is neither stopped nor destroyed).
class ManagedAudioManager final : public IAudioManager {
public:
    ManagedAudioManager(std::shared_ptr<IAudioManager> audioManager, std::function<void(SoundId, float)> player,
                        std::function<void()> disposer);

    engine::Task<> Initialize() override { return engine::CompletedTask(); }
    [[nodiscard]] bool IsMuted() const override { return _audioManager->IsMuted(); }
    void SetIsMuted(bool value) override { _audioManager->SetIsMuted(value); }
    [[nodiscard]] bool IsMusicEnabled() const override { return _audioManager->IsMusicEnabled(); }
    void SetIsMusicEnabled(bool value) override { _audioManager->SetIsMusicEnabled(value); }
    [[nodiscard]] bool IsSoundEnabled() const override { return _audioManager->IsSoundEnabled(); }
    void SetIsSoundEnabled(bool value) override { _audioManager->SetIsSoundEnabled(value); }
    [[nodiscard]] float MusicVolume() const override { return _audioManager->MusicVolume(); }
    void SetMusicVolume(float value) override { _audioManager->SetMusicVolume(value); }
    [[nodiscard]] float SoundVolume() const override { return _audioManager->SoundVolume(); }
    void SetSoundVolume(float value) override { _audioManager->SetSoundVolume(value); }

    void PlayMusic(std::optional<SoundId> id, float volume) override { _audioManager->PlayMusic(id, volume); }
    void PauseMusic() override { _audioManager->PauseMusic(); }
    void ResumeMusic() override { _audioManager->ResumeMusic(); }
    void StopMusic() override { _audioManager->StopMusic(); }
    void PlaySound(SoundId id, float volume) override { _player(id, volume); }

    [[nodiscard]] std::shared_ptr<IAudioManager> ToManaged(IAudioPlayer& player) override {
        return _audioManager->ToManaged(player);
    }
    void Dispose() override { _disposer(); }

private:
    std::shared_ptr<IAudioManager> _audioManager;
    std::function<void(SoundId, float)> _player;
    std::function<void()> _disposer;
};

}  // namespace Orvane
