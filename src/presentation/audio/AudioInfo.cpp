/*
 * Implements three sources of a sound, each with its volume and lock duration: one loads a clip
 * from a path, one picks among other ids, and one hands out a clip it already holds.
 */
#include "presentation/audio/AudioInfo.h"

#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"

namespace Orvane {

AudioInfo::AudioInfo(std::filesystem::path path, float volume, float lockDuration)
    : _path(std::move(path)), _volume(volume), _lockDuration(lockDuration) {}

engine::Task<std::shared_ptr<engine::AudioClip>> AudioInfo::Load() const {
    std::shared_ptr<engine::AudioClip> clip = co_await engine::AudioClip::LoadAsync(_path);
    // A null clip becomes an exception naming the path, so a successful load never yields null.
    if (!clip) {
        throw std::invalid_argument("Could not load " + _path.string());
    }
    co_return clip;
}

RandomAudioInfo::RandomAudioInfo(std::vector<SoundId> ids, float volume, float lockDuration)
    : _ids(std::move(ids)), _volume(volume), _lockDuration(lockDuration) {
    // GenerateId relies on this check, since an empty list has no valid index.
    if (_ids.empty()) {
        throw std::invalid_argument("RandomAudioInfo needs at least one id");
    }
}

// The null clip is deliberate: this kind has no sound of its own, only the id from GenerateId.
engine::Task<std::shared_ptr<engine::AudioClip>> RandomAudioInfo::Load() const {
    return engine::Task<std::shared_ptr<engine::AudioClip>>::FromResult(nullptr);
}

std::optional<SoundId> RandomAudioInfo::GenerateId() const {
    // The index relies on Range leaving out its upper bound: three ids give 0 to 2.
    return _ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_ids.size())))];
}

ScriptableAudioInfo::ScriptableAudioInfo(std::shared_ptr<engine::AudioClip> audioClip, float volume, float lockDuration)
    : _audioClip(std::move(audioClip)), _volume(volume), _lockDuration(lockDuration) {}

engine::Task<std::shared_ptr<engine::AudioClip>> ScriptableAudioInfo::Load() const {
    return engine::Task<std::shared_ptr<engine::AudioClip>>::FromResult(_audioClip);
}

}  // namespace Orvane
