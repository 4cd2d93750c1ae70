#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "presentation/audio/IAudioInfo.h"

namespace Orvane {

// An entry that loads its clip from a sound file when the service starts.
class AudioInfo final : public IAudioInfo {
public:
    AudioInfo(std::filesystem::path path, float volume, float lockDuration);

    [[nodiscard]] float Volume() const override { return _volume; }
    [[nodiscard]] float LockDuration() const override { return _lockDuration; }
    // Fails with ArgumentNullException "Could not load <path>" when the file is no sound clip.
    [[nodiscard]] engine::Task<std::shared_ptr<engine::AudioClip>> Load() const override;
    [[nodiscard]] std::optional<SoundId> GenerateId() const override { return std::nullopt; }

private:
    std::filesystem::path _path;
    float _volume;
    float _lockDuration;
};

// An entry that stands for a uniform random choice among other ids; it has no clip of its own.
class RandomAudioInfo final : public IAudioInfo {
public:
    // ids must hold at least one id (throws std::invalid_argument otherwise).
    RandomAudioInfo(std::vector<SoundId> ids, float volume, float lockDuration);

    [[nodiscard]] float Volume() const override { return _volume; }
    [[nodiscard]] float LockDuration() const override { return _lockDuration; }
    [[nodiscard]] engine::Task<std::shared_ptr<engine::AudioClip>> Load() const override;
    [[nodiscard]] std::optional<SoundId> GenerateId() const override;

private:
    std::vector<SoundId> _ids;
    float _volume;
    float _lockDuration;
};

// An entry holding an already loaded clip (a configuration asset's).
class ScriptableAudioInfo final : public IAudioInfo {
public:
    ScriptableAudioInfo(std::shared_ptr<engine::AudioClip> audioClip, float volume, float lockDuration);

    [[nodiscard]] float Volume() const override { return _volume; }
    [[nodiscard]] float LockDuration() const override { return _lockDuration; }
    [[nodiscard]] engine::Task<std::shared_ptr<engine::AudioClip>> Load() const override;
    [[nodiscard]] std::optional<SoundId> GenerateId() const override { return std::nullopt; }

private:
    std::shared_ptr<engine::AudioClip> _audioClip;
    float _volume;
    float _lockDuration;
};

}  // namespace Orvane
