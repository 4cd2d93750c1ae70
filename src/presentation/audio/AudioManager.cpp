/*
 * Plays music and sounds by id on two players copied from a template, and keeps four settings in
 * one saved record. Initialize has to run first: it creates the players, reads the record and
 * fills the clip list. A play then goes through PlayStep, which finds the entry, checks its lock,
 * multiplies the volumes and either follows a redirect to another id or hands the clip to the
 * player. Setters of saved settings change the record, save it and push the result to the players.
 * Players registered through ToManaged share the sound settings, the table and the locks.
 */
#include "presentation/audio/AudioManager.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "core/data/IDataManager.h"
#include "core/data/JsonRecord.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/audio/ManagedAudioManager.h"
#include "presentation/audio/SoundIdTypes.h"

namespace Orvane {

// A random entry may name another random entry; a table whose choices lead back to themselves
// must not recurse without end.
constexpr int MaxRedirects = 16;

// Replay locks by sound id. An entry stays after its release and is reused by the next lock, so
// the list grows with the number of distinct ids locked, not with the number of plays.
struct AudioManager::Locks {
    std::vector<std::pair<SoundId, bool>> entries;

    [[nodiscard]] bool IsLocked(const SoundId& id) const {
        for (const auto& [key, locked] : entries) {
            if (key == id) {
                return locked;
            }
        }
        return false;
    }
    // Locks id and answers its entry's index, which stays valid: entries are never removed.
    std::size_t Lock(const SoundId& id) {
        for (std::size_t index = 0; index < entries.size(); ++index) {
            if (entries[index].first == id) {
                entries[index].second = true;
                return index;
            }
        }
        entries.emplace_back(id, true);
        return entries.size() - 1;
    }
};

namespace {

// Linear search for the value stored under id, null when there is none; with duplicate ids the
// first entry wins. The result points into the vector, so it must not be kept across an insertion.
template <class Map>
auto FindIn(Map& map, const SoundId& id) -> decltype(&map.front().second) {
    for (auto& entry : map) {
        if (entry.first == id) {
            return &entry.second;
        }
    }
    return nullptr;
}

}  // namespace

AudioManager::AudioManager(std::shared_ptr<IDataManager> dataManager, const IAudioManagerConfig& config)
    : AudioManager(std::move(dataManager), config.DataKey(), config.Infos()) {}

AudioManager::AudioManager(std::shared_ptr<IDataManager> dataManager, std::string dataKey, AudioInfos infos)
    : _dataManager(std::move(dataManager)),
      _dataKey(std::move(dataKey)),
      _infos(std::move(infos)),
      _lockers(std::make_shared<Locks>()) {}

AudioManager::~AudioManager() = default;

engine::Task<> AudioManager::Initialize() {
    // The task is stored on the first call and not reset afterwards, so a run that failed is not
    // started again.
    if (!_initializer) {
        _initializer.emplace(RunInitialize());
    }
    return *_initializer;
}

engine::Task<> AudioManager::RunInitialize() {
    // The settings are read from the data manager further down, so it has to be ready first.
    co_await _dataManager->Initialize();

    const engine::Template& original = engine::Templates::Get(AudioPlayer::TemplatePath);
    auto makePlayer = [&original]() -> AudioPlayer& {
        engine::GameObject& copy = engine::Instantiate(original);
        // Keeps the copy alive when scenes change; the service holds its players through
        // references that do not own them.
        engine::DontDestroyOnLoad(copy);
        auto* player = copy.GetComponent<AudioPlayer>();
        if (player == nullptr) {
            throw std::logic_error("The audio player template " + std::string(AudioPlayer::TemplatePath) +
                                   " has no AudioPlayer");
        }
        return *player;
    };
    AudioPlayer& music = makePlayer();
    music.SetIsLoop(true);
    _musicPlayer = &music;
    _soundPlayer = &makePlayer();

    _managedPlayers.clear();
    _isMuted = false;
    // A default Data is handed over as the fallback for a missing record.
    _data = _dataManager->Get(_dataKey, Data{});
    // Set before the clips load, so the setters already work while the loads below are pending.
    _ready = true;
    ApplyMusicSettings();
    ApplySoundSettings();

    std::vector<engine::Task<>> loads;
    loads.reserve(_infos.size());
    for (const auto& [id, info] : _infos) {
        loads.push_back(LoadClip(id, info));
    }
    co_await engine::WhenAll(std::move(loads));
}

// The parameters are taken by value because the coroutine outlives the loop step that starts it.
// Loads may finish in a different order from the table, which does no harm since clips are found
// by id. A null clip adds no entry.
engine::Task<> AudioManager::LoadClip(SoundId id, std::shared_ptr<const IAudioInfo> info) {
    std::shared_ptr<engine::AudioClip> clip = co_await info->Load();
    if (clip) {
        _clips.emplace_back(id, std::move(clip));
    }
}

AudioPlayer* AudioManager::MusicPlayer() const { return _musicPlayer.Get(); }
AudioPlayer* AudioManager::SoundPlayer() const { return _soundPlayer.Get(); }

bool AudioManager::Ready(const char* what) const {
    if (!_ready) {
        engine::Console::Error(std::string("AudioManager.") + what + " used before Initialize finished; ignored");
    }
    return _ready;
}

void AudioManager::Save() { _dataManager->Set(_dataKey, _data); }

void AudioManager::SetIsMuted(bool value) {
    // Ready comes first so that a call made too early is logged even when the value would not
    // change.
    if (!Ready("IsMuted") || _isMuted == value) {
        return;
    }
    _isMuted = value;
    ApplyMusicSettings();
    ApplySoundSettings();
}

void AudioManager::SetIsMusicEnabled(bool value) {
    if (!Ready("IsMusicEnabled") || _data.IsMusicEnabled == value) {
        return;
    }
    _data.IsMusicEnabled = value;
    Save();
    ApplyMusicSettings();
}

void AudioManager::SetIsSoundEnabled(bool value) {
    if (!Ready("IsSoundEnabled") || _data.IsSoundEnabled == value) {
        return;
    }
    _data.IsSoundEnabled = value;
    Save();
    ApplySoundSettings();
}

void AudioManager::SetMusicVolume(float value) {
    // A tiny change is dropped without a save: with 0.5 stored, 0.5000001 counts as equal.
    if (!Ready("MusicVolume") || AudioPlayer::Approximately(_data.MusicVolume, value)) {
        return;
    }
    _data.MusicVolume = value;
    Save();
    ApplyMusicSettings();
}

void AudioManager::SetSoundVolume(float value) {
    if (!Ready("SoundVolume") || AudioPlayer::Approximately(_data.SoundVolume, value)) {
        return;
    }
    _data.SoundVolume = value;
    Save();
    ApplySoundSettings();
}

void AudioManager::ApplyMusicSettings() {
    // Muting never stops the music: it plays on silently and is heard again at once.
    if (AudioPlayer* music = MusicPlayer()) {
        music->SetIsMuted(!_data.IsMusicEnabled || _isMuted);
        music->SetVolume(_data.MusicVolume);
    }
}

void AudioManager::ApplySoundSettings() {
    const bool muted = _data.IsSoundEnabled ? _isMuted : true;
    auto apply = [&](IAudioPlayer& player) {
        player.SetIsMuted(muted);
        player.SetVolume(_data.SoundVolume);
    };
    AudioPlayer* sound = SoundPlayer();
    if (sound != nullptr) {
        apply(*sound);
    }
    for (IAudioPlayer* player : _managedPlayers) {
        apply(*player);
    }
    // Switching sounds off also stops those in progress, so they do not come back when the switch
    // is turned on again; the mute flag alone leaves them running silently.
    if (!_data.IsSoundEnabled) {
        if (sound != nullptr) {
            sound->Stop();
        }
        for (IAudioPlayer* player : _managedPlayers) {
            player->Stop();
        }
    }
}

void AudioManager::ReportOnce(const SoundId& id, const std::string& problem) {
    // The insertion succeeds for the first problem of an id; a later one, even of another kind, is
    // not logged.
    if (_reported.insert(id).second) {
        engine::Console::Error("Sound " + SoundIdTypes::Describe(id) + " " + problem + "; its plays are skipped");
    }
}

// One step of a play, shared by music and sounds. onId restarts the play with the chosen id, the
// volume so far and a greater depth; onClip hands the final clip to the player. Volumes multiply
// along the way: a play at 0.5 through a random entry of 0.8 to an entry of 0.5 reaches the player
// at 0.5 * 0.8 * 0.5 = 0.2.
template <class OnId, class OnClip>
void AudioManager::PlayStep(const SoundId& id, float volume, int depth, const OnId& onId, const OnClip& onClip) {
    // A broken table entry is reported and skipped: playing a sound must never fail a level's step.
    const std::shared_ptr<const IAudioInfo>* info = FindIn(_infos, id);
    if (info == nullptr || !*info) {
        ReportOnce(id, "is not in the sound table");
        return;
    }
    if (_lockers->IsLocked(id)) {
        return;
    }
    volume *= (*info)->Volume();
    if (std::optional<SoundId> chosen = (*info)->GenerateId()) {
        // Plays start at depth 0, so sixteen redirects are followed and a seventeenth is reported.
        if (depth >= MaxRedirects) {
            ReportOnce(id, "redirects too deep (a choice that leads back to itself?)");
            return;
        }
        onId(*chosen, volume, depth + 1);
        return;
    }
    const std::shared_ptr<engine::AudioClip>* clip = FindIn(_clips, id);
    if (clip == nullptr) {
        ReportOnce(id, "has no clip");
        return;
    }
    onClip(*clip, volume);
    const float lock = (*info)->LockDuration();
    // Reached after the clip was handed over, so a play that was skipped does not lock its id.
    if (lock > 0.0f) {
        const std::size_t entry = _lockers->Lock(id);
        // Whole milliseconds, counted on scaled game time: a frozen game keeps its locks. The
        // release is a timer of the frame clock rather than a coroutine, so the shot sound of
        // every step allocates nothing.
        const int milliseconds = static_cast<int>(lock * 1000.0f);
        // Captures the lock table weakly instead of the service, so a release that fires after the
        // table is gone does nothing. It keeps an index because a pointer to the entry would
        // dangle once the vector grows.
        auto release = [locks = std::weak_ptr<Locks>(_lockers), entry] {
            if (auto held = locks.lock()) {
                held->entries[entry].second = false;
            }
        };
        static_assert(engine::DelayedAction::StoresInline<decltype(release)>, "a sound's lock must not allocate");
        engine::CallAfter(static_cast<float>(milliseconds) / 1000.0f, std::move(release));
    }
}

void AudioManager::PlayMusicOn(IAudioPlayer& player, const SoundId& id, float volume, int depth) {
    // Runs again for a redirect, so the current music becomes the chosen id and a replay without
    // an id repeats that track instead of choosing anew. id may refer to the value inside _music,
    // which a redirect overwrites; PlayStep therefore must not read id after onId returns.
    _music = id;
    PlayStep(
        id, volume, depth, [&](const SoundId& chosen, float v, int d) { PlayMusicOn(player, chosen, v, d); },
        [&](const std::shared_ptr<engine::AudioClip>& clip, float v) { player.PlayMusic(clip, v); });
}

void AudioManager::PlaySoundOn(IAudioPlayer& player, const SoundId& id, float volume, int depth) {
    PlayStep(
        id, volume, depth, [&](const SoundId& chosen, float v, int d) { PlaySoundOn(player, chosen, v, d); },
        [&](const std::shared_ptr<engine::AudioClip>& clip, float v) { player.PlaySound(clip, v); });
}

void AudioManager::PlayMusic(std::optional<SoundId> id, float volume) {
    AudioPlayer* music = MusicPlayer();
    // Returns before id is remembered, so music requested without a player does not become the
    // current music.
    if (music == nullptr) {
        return;
    }
    if (id) {
        _music = id;
    }
    if (!_music) {
        return;
    }
    PlayMusicOn(*music, *_music, volume, 0);
}

void AudioManager::PauseMusic() {
    if (AudioPlayer* music = MusicPlayer()) {
        music->Pause();
    }
}

void AudioManager::ResumeMusic() {
    if (AudioPlayer* music = MusicPlayer()) {
        music->Resume();
    }
}

void AudioManager::StopMusic() {
    if (AudioPlayer* music = MusicPlayer()) {
        music->Stop();
    }
}

void AudioManager::PlaySound(SoundId id, float volume) {
    if (AudioPlayer* sound = SoundPlayer()) {
        PlaySoundOn(*sound, id, volume, 0);
    }
}

// Registers player and copies the sound player's present mute flag and volume to it; later changes
// arrive through ApplySoundSettings. The service must be owned by a shared_ptr, or
// shared_from_this throws. The view owns the service, while the service keeps just a raw pointer
// to the player, so no ownership cycle forms.
std::shared_ptr<IAudioManager> AudioManager::ToManaged(IAudioPlayer& player) {
    _managedPlayers.push_back(&player);
    if (AudioPlayer* sound = SoundPlayer()) {
        player.SetIsMuted(sound->IsMuted());
        player.SetVolume(sound->Volume());
    }
    std::weak_ptr<AudioManager> weak = weak_from_this();
    IAudioPlayer* target = &player;
    return std::make_shared<ManagedAudioManager>(
        shared_from_this(),
        [weak, target](SoundId id, float volume) {
            if (auto self = weak.lock()) {
                self->PlaySoundOn(*target, id, volume, 0);
            }
        },
        [weak, target] {
            if (auto self = weak.lock()) {
                auto& players = self->_managedPlayers;
                // Removes a single registration: a player registered twice keeps its second one.
                // The loop must end after erase, which invalidates the iterator.
                for (auto it = players.begin(); it != players.end(); ++it) {
                    if (*it == target) {
                        players.erase(it);
                        break;
                    }
                }
            }
        });
}

// Managed players are left alone, as they belong to their callers.
void AudioManager::Dispose() {
    if (AudioPlayer* music = MusicPlayer()) {
        engine::Destroy(music->GetGameObject());
    }
    if (AudioPlayer* sound = SoundPlayer()) {
        engine::Destroy(sound->GetGameObject());
    }
}

void to_json(engine::Json& json, const AudioManager::Data& data) {
    json = engine::Json::object();
    json["music_enabled"] = data.IsMusicEnabled;
    json["sound_enabled"] = data.IsSoundEnabled;
    json["music_volume"] = JsonFloat(data.MusicVolume);
    json["sound_volume"] = JsonFloat(data.SoundVolume);
}

void from_json(const engine::Json& json, AudioManager::Data& data) {
    // Starts from the defaults, so members that cannot be read keep them. The keys must match
    // those in to_json, or saved settings are lost.
    data = AudioManager::Data{};
    JsonReader reader;
    if (reader.ExpectObject(json)) {
        reader.Required(json, "music_enabled", data.IsMusicEnabled);
        reader.Required(json, "sound_enabled", data.IsSoundEnabled);
        reader.Required(json, "music_volume", data.MusicVolume);
        reader.Required(json, "sound_volume", data.SoundVolume);
    }
    ReportRecordFaults(reader, "AudioManager.Data");
}

}  // namespace Orvane
