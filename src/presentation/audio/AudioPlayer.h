#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "presentation/audio/IAudioPlayer.h"

namespace engine {
class AudioSource;
}

namespace Orvane {

// The scene component behind the service's players: drives one audio source whose volume is
// always Volume() times the current music's volume factor, and whose mute and loop flags follow
// IsMuted() and IsLoop().
class AudioPlayer final : public engine::Component, public IAudioPlayer {
public:
    static constexpr std::string_view TemplatePath = "OV/Prefabs/Auxiliary/AudioPlayer";

    // Registers the player template (an object with an audio source and a player driving it)
    // under TemplatePath.
    static void RegisterTemplate();

    // Equal within one millionth of the larger magnitude (at least eight times the smallest
    // positive float): the test of every float setting of the audio service.
    [[nodiscard]] static bool Approximately(float a, float b);

    // source must be a component of the same object (the template sets it).
    void SetAudioSource(engine::AudioSource* source);

    [[nodiscard]] bool IsMuted() const override { return _isMuted; }
    void SetIsMuted(bool value) override;
    [[nodiscard]] bool IsLoop() const override { return _isLoop; }
    void SetIsLoop(bool value) override;
    [[nodiscard]] float Volume() const override { return _volume; }
    void SetVolume(float value) override;

    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume) override;
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume) override;
    void Pause() override;
    void Resume() override;
    void Stop() override;

protected:
    void Awake() override;

private:
    void ApplyFlags();
    void ApplyVolume();

    engine::Ref<engine::AudioSource> _audioSource;
    bool _isMuted = false;
    bool _isLoop = false;
    float _volume = 1.0f;
    float _musicVolume = 1.0f;
    std::shared_ptr<engine::AudioClip> _clip;
};

}  // namespace Orvane
