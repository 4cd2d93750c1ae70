/*
 * Drives one audio source from stored mute, loop and volume values. Setters store a changed value
 * and push it through ApplyFlags or ApplyVolume, which do nothing while there is no source;
 * SetAudioSource and Awake push the whole state again, so values set earlier still reach the
 * source. Music uses the source's own clip, while sounds are one-shots on the same source.
 */
#include "presentation/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace Orvane {

bool AudioPlayer::Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The lower bound makes two zeros equal: their scale is 0, and the strict comparison 0 < 0
    // would fail.
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

void AudioPlayer::RegisterTemplate() {
    engine::Templates::Register(std::string(TemplatePath), [](engine::GameObject& object) {
        auto& source = object.AddComponent<engine::AudioSource>();
        object.AddComponent<AudioPlayer>().SetAudioSource(&source);
    });
}

void AudioPlayer::SetAudioSource(engine::AudioSource* source) {
    _audioSource = source;
    ApplyFlags();
    ApplyVolume();
}

void AudioPlayer::Awake() {
    _musicVolume = 1.0f;
    ApplyFlags();
    ApplyVolume();
}

void AudioPlayer::ApplyFlags() {
    if (auto* source = _audioSource.Get()) {
        source->SetMute(_isMuted);
        source->SetLoop(_isLoop);
    }
}

void AudioPlayer::ApplyVolume() {
    if (auto* source = _audioSource.Get()) {
        // With a music factor of 0.5 and a player volume of 0.8 the source gets 0.4.
        source->SetVolume(_musicVolume * _volume);
    }
}

void AudioPlayer::SetIsMuted(bool value) {
    if (_isMuted != value) {
        _isMuted = value;
        ApplyFlags();
    }
}

void AudioPlayer::SetIsLoop(bool value) {
    if (_isLoop != value) {
        _isLoop = value;
        ApplyFlags();
    }
}

void AudioPlayer::SetVolume(float value) {
    if (!Approximately(_volume, value)) {
        _volume = value;
        ApplyVolume();
    }
}

void AudioPlayer::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    auto* source = _audioSource.Get();
    bool start = false;
    if (clip != _clip) {
        _clip = clip;
        if (source != nullptr) {
            source->SetClip(clip);
        }
        start = true;
    } else {
        // The same clip starts again if the source is not playing; otherwise just its volume is
        // updated.
        start = source == nullptr || !source->IsPlaying();
    }
    if (!Approximately(volume, _musicVolume)) {
        _musicVolume = volume;
        ApplyVolume();
    }
    // Play comes last, so the music starts with its new clip and volume already set.
    if (start && source != nullptr) {
        source->Play();
    }
}

void AudioPlayer::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (auto* source = _audioSource.Get()) {
        // volume goes to this one-shot alone and leaves _musicVolume unchanged.
        source->PlayOneShot(clip, volume);
    }
}

void AudioPlayer::Pause() {
    if (auto* source = _audioSource.Get()) {
        source->Pause();
    }
}

void AudioPlayer::Resume() {
    if (auto* source = _audioSource.Get()) {
        source->UnPause();
    }
}

void AudioPlayer::Stop() {
    if (auto* source = _audioSource.Get()) {
        source->Stop();
    }
}

}  // namespace Orvane
