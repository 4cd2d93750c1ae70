#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/JsonFwd.h"
#include "platform/scene/Ref.h"
#include "presentation/audio/IAudioInfo.h"
#include "presentation/audio/IAudioManager.h"

namespace engine {
class AudioClip;
}

namespace Orvane {

class IDataManager;
class AudioPlayer;

// The audio service: a looping music player and a sound player that survive scene loads, the
// sound table, per-id replay locks on scaled game time, and the four settings saved as one record.
class AudioManager final : public IAudioManager, public std::enable_shared_from_this<AudioManager> {
public:
    // The settings record, stored as {"music_enabled","sound_enabled","music_volume","sound_volume"}.
    struct Data {
        bool IsMusicEnabled = true;
        bool IsSoundEnabled = true;
        float MusicVolume = 1.0f;
        float SoundVolume = 1.0f;

        bool operator==(const Data&) const = default;
    };

    // Reads config.DataKey() and config.Infos() once. Nothing is loaded or played yet.
    AudioManager(std::shared_ptr<IDataManager> dataManager, const IAudioManagerConfig& config);
    AudioManager(std::shared_ptr<IDataManager> dataManager, std::string dataKey, AudioInfos infos);
    ~AudioManager() override;

    // Fails when the player template cannot be copied or an entry's clip fails to load.
    engine::Task<> Initialize() override;

    [[nodiscard]] bool IsMuted() const override { return _isMuted; }
    void SetIsMuted(bool value) override;
    [[nodiscard]] bool IsMusicEnabled() const override { return _data.IsMusicEnabled; }
    void SetIsMusicEnabled(bool value) override;
    [[nodiscard]] bool IsSoundEnabled() const override { return _data.IsSoundEnabled; }
    void SetIsSoundEnabled(bool value) override;
    [[nodiscard]] float MusicVolume() const override { return _data.MusicVolume; }
    void SetMusicVolume(float value) override;
    [[nodiscard]] float SoundVolume() const override { return _data.SoundVolume; }
    void SetSoundVolume(float value) override;

    void PlayMusic(std::optional<SoundId> id, float volume) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void PlaySound(SoundId id, float volume) override;

    [[nodiscard]] std::shared_ptr<IAudioManager> ToManaged(IAudioPlayer& player) override;
    // Destroys both player objects (at the end of the frame).
    void Dispose() override;

    // The players once Initialize has created them (null before, or once they were destroyed).
    [[nodiscard]] AudioPlayer* MusicPlayer() const;
    [[nodiscard]] AudioPlayer* SoundPlayer() const;

private:
    struct Locks;
    template <class OnId, class OnClip>
    void PlayStep(const SoundId& id, float volume, int depth, const OnId& onId, const OnClip& onClip);
    void PlayMusicOn(IAudioPlayer& player, const SoundId& id, float volume, int depth);
    void PlaySoundOn(IAudioPlayer& player, const SoundId& id, float volume, int depth);
    engine::Task<> RunInitialize();
    engine::Task<> LoadClip(SoundId id, std::shared_ptr<const IAudioInfo> info);
    void ApplyMusicSettings();
    void ApplySoundSettings();
    void Save();
    // False (with a console error) when a setting is used before Initialize has read the record.
    bool Ready(const char* what) const;
    // Logs a broken id once, so a level's step is not flooded.
    void ReportOnce(const SoundId& id, const std::string& problem);

    std::shared_ptr<IDataManager> _dataManager;
    std::string _dataKey;
    AudioInfos _infos;
    std::vector<std::pair<SoundId, std::shared_ptr<engine::AudioClip>>> _clips;
    // Shared with the pending lock releases, which may outlive the service.
    std::shared_ptr<Locks> _lockers;
    std::optional<engine::Task<>> _initializer;
    engine::Ref<AudioPlayer> _musicPlayer;
    engine::Ref<AudioPlayer> _soundPlayer;
    // Non-owning; each is removed when its managed view is disposed.
    std::vector<IAudioPlayer*> _managedPlayers;
    Data _data;
    bool _ready = false;
    bool _isMuted = false;
    std::optional<SoundId> _music;
    std::unordered_set<SoundId> _reported;
};

void to_json(engine::Json& json, const AudioManager::Data& data);
// Tolerant: keeps every valid member, takes the defaults for the rest and logs what it dropped.
void from_json(const engine::Json& json, AudioManager::Data& data);

}  // namespace Orvane
