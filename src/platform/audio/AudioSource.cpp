/*
 * Plays a source's clip and its one-shots on mixer channels borrowed from AudioDevice. The source
 * remembers the clip's channel only; for volume, pause and stop it walks the whole channel table
 * and picks out its own by tag. Clips are held by shared pointer while they may sound, because the
 * last release frees their samples. The paused and silent flags are kept apart from the mixer, so
 * state stays meaningful without a device.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Even ids tag a source's own clip channel, the odd id above it its one-shot channels, so a
// one-shot that reuses the channel the clip finished on never reads as the clip playing.
std::uint64_t NextSourceId() {
    static std::uint64_t next = 0;
    next += 2;
    return next;
}
}  // namespace

AudioSource::AudioSource() : _id(NextSourceId()) {}

// A tag outlives its sound, so the channel must also be playing. Paused channels still count as
// playing, which lets UnPause find them.
bool AudioSource::Mine(int channel) const noexcept {
    return (AudioDevice::Owns(channel, _id) || AudioDevice::Owns(channel, _id + 1)) && Mix_Playing(channel) != 0;
}

// Maps to the mixer's 0 to 128: volume 0.5 with scale 0.5 gives 0.25, so 32.
int AudioSource::Effective(float scale) const noexcept {
    if (_mute) return 0;
    const float level = std::clamp(_volume, 0.0f, 1.0f) * std::clamp(scale, 0.0f, 1.0f);
    // Written as a negation so that NaN, which clamp lets through, also ends as 0 and never
    // reaches lround.
    if (!(level > 0.0f)) return 0;
    return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

void AudioSource::ApplyVolume() const {
    if (!AudioDevice::IsOpen()) return;
    for (int channel = 0; channel < AudioDevice::ChannelCount(); ++channel) {
        if (Mine(channel)) {
            Mix_Volume(channel, Effective(AudioDevice::ChannelScale(channel)));
        }
    }
}

void AudioSource::SetMute(bool mute) {
    if (_mute == mute) return;
    _mute = mute;
    ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) volume = 0.0f;
    _volume = volume;
    ApplyVolume();
}

void AudioSource::Play() {
    if (!_clip) return;
    // The remembered channel may have passed to another source since the clip ended; without the
    // ownership test this would cut off that source's sound.
    if (_channel >= 0 && AudioDevice::Owns(_channel, _id)) Mix_HaltChannel(_channel);
    _channel = -1;
    _paused = false;
    _silentPlaying = false;
    _playing = _clip;
    AudioDevice::Open();
    Mix_Chunk* chunk = _clip->Chunk();
    if (chunk == nullptr) {
        _silentPlaying = _loop;  // without output a single play is over at once
        return;
    }
    const int channel = AudioDevice::AcquireChannel(_id, 1.0f);
    if (channel < 0) return;  // every channel busy: the play is dropped
    // Set before starting, since a mixer channel keeps the volume of its previous use.
    Mix_Volume(channel, Effective(1.0f));
    if (Mix_PlayChannel(channel, chunk, _loop ? -1 : 0) == channel) _channel = channel;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    AudioDevice::Open();
    Mix_Chunk* chunk = clip->Chunk();
    if (chunk == nullptr) return;
    // The scale is stored with the channel so that ApplyVolume can combine it with a later volume.
    const int channel = AudioDevice::AcquireChannel(_id + 1, std::isnan(volumeScale) ? 0.0f : volumeScale);
    if (channel < 0) return;
    Mix_Volume(channel, Effective(AudioDevice::ChannelScale(channel)));
    if (Mix_PlayChannel(channel, chunk, 0) != channel) return;
    // A one-shot begun while the source is paused waits for UnPause.
    if (_paused) Mix_Pause(channel);
    // Keep the clip while it may play; finished ones go at the next one-shot.
    std::erase_if(_oneShots, [this](const auto& held) {
        for (int c = 0; c < AudioDevice::ChannelCount(); ++c) {
            if (AudioDevice::Owns(c, _id + 1) && Mix_Playing(c) != 0 && Mix_GetChunk(c) == held->Chunk()) return false;
        }
        return true;
    });
    // One reference per clip is enough, however many of its one-shots overlap.
    if (std::find(_oneShots.begin(), _oneShots.end(), clip) == _oneShots.end()) _oneShots.push_back(clip);
}

void AudioSource::Pause() {
    _paused = true;
    if (!AudioDevice::IsOpen()) return;
    for (int channel = 0; channel < AudioDevice::ChannelCount(); ++channel) {
        if (Mine(channel)) Mix_Pause(channel);
    }
}

void AudioSource::UnPause() {
    _paused = false;
    if (!AudioDevice::IsOpen()) return;
    for (int channel = 0; channel < AudioDevice::ChannelCount(); ++channel) {
        if (Mine(channel)) Mix_Resume(channel);
    }
}

void AudioSource::Stop() {
    _paused = false;
    _silentPlaying = false;
    _channel = -1;
    if (AudioDevice::IsOpen()) {
        for (int channel = 0; channel < AudioDevice::ChannelCount(); ++channel) {
            // Halting comes before the references below are dropped, as dropping them may free
            // samples in use.
            if (Mine(channel)) Mix_HaltChannel(channel);
        }
    }
    _playing.reset();
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const noexcept {
    // Tested first, so a paused silent loop reads as not playing and reads as playing again after
    // UnPause.
    if (_paused) return false;
    if (_silentPlaying) return true;
    return _channel >= 0 && AudioDevice::Owns(_channel, _id) && Mix_Playing(_channel) != 0;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
