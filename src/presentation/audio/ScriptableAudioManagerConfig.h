#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceConfig.h"
#include "platform/core/JsonFwd.h"
#include "presentation/audio/IAudioInfo.h"
#include "presentation/audio/IAudioManager.h"

namespace Orvane {

class ConfigAssetDatabase;

// Configurations that provide IAudioManager.
class ScriptableAudioManagerConfig : public ScriptableServiceConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<IAudioManager>(); }
};

// The audio service's asset: the settings key and a sound table with one entry per value of the
// id enumeration it names:
//
//   {"type": "ScriptableAudioManagerConfigImpl", "_dataKey": "audio", "_idType": "App.Audio",
//    "_entries": [{"_id": "Click", "_clip": "sounds/click.wav", "_volume": 1, "_lockDuration": 0}, ...]}
//
// "_entries" may also name a JSON file holding that array, relative to the asset folder. Clip
// paths are relative to the asset folder too. An entry's "_id" is a value name or its integer.
class ScriptableAudioManagerConfigImpl final : public ScriptableAudioManagerConfig, public IAudioManagerConfig {
public:
    // One entry of the table: a clip (possibly none) with its volume factor and replay lock.
    class AudioEntry final : public IAudioInfo {
    public:
        explicit AudioEntry(SoundId id) : _id(id) {}
        AudioEntry(SoundId id, std::shared_ptr<engine::AudioClip> clip, float volume, float lockDuration)
            : _id(id), _clip(std::move(clip)), _volume(volume), _lockDuration(lockDuration) {}

        [[nodiscard]] SoundId Id() const { return _id; }
        [[nodiscard]] const std::shared_ptr<engine::AudioClip>& Clip() const { return _clip; }
        [[nodiscard]] float Volume() const override { return _volume; }
        [[nodiscard]] float LockDuration() const override { return _lockDuration; }
        [[nodiscard]] engine::Task<std::shared_ptr<engine::AudioClip>> Load() const override;
        [[nodiscard]] std::optional<SoundId> GenerateId() const override { return std::nullopt; }

    private:
        SoundId _id;
        std::shared_ptr<engine::AudioClip> _clip;
        float _volume = 1.0f;
        float _lockDuration = 0.0f;
    };

    ScriptableAudioManagerConfigImpl() = default;
    ScriptableAudioManagerConfigImpl(std::string dataKey, std::string idType,
                                     std::vector<std::shared_ptr<AudioEntry>> entries);

    [[nodiscard]] std::string DataKey() const override { return _dataKey; }
    // A new table from each entry's id to the entry.
    [[nodiscard]] AudioInfos Infos() const override;
    [[nodiscard]] const std::vector<std::shared_ptr<AudioEntry>>& Entries() const { return _entries; }

    [[nodiscard]] std::vector<const Type*> DependentServices() const override;
    // services[0] must be the IDataManager.
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override;

    // Rebuilds the table for the id enumeration: one entry per value in ascending order, the
    // existing entry of that value (a later duplicate wins) or a new one of volume 1 without clip.
    // Entries of other ids are dropped. Without a registered id type the table becomes empty.
    void RebuildEntries();

    // Builds the asset from JSON; clips load from assetFolder. Faults are logged and loading goes
    // on: a missing clip leaves its entry without one.
    static std::shared_ptr<ConfigAsset> FromJson(const engine::Json& data, ConfigAssetDatabase& database,
                                                 const std::filesystem::path& assetFolder);

private:
    std::string _dataKey = "audio";
    std::string _idType;
    std::vector<std::shared_ptr<AudioEntry>> _entries;
};

}  // namespace Orvane
