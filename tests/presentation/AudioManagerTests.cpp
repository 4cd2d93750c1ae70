/*
 * Runs the audio service with a generated clip, a preference store and real or fake players. A
 * play call looks its id up in the sound table, passes the replay lock, multiplies the volumes and
 * ends at a player, while settings are saved as one JSON record and passed on to the players. The
 * service cannot play before Initialize, which in turn needs the player template registered in the
 * scene state. Later tests load the sound table from config files, check the null service and
 * start the real one through the service locator.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigAssetDatabase.h"
#include "core/data/JsonDataManager.h"
#include "core/services/ScriptableServiceLocatorConfigImpl.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "core/services/ServiceStartup.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioConfigTypes.h"
#include "presentation/audio/AudioInfo.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioManagerExtensions.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/audio/NullAudioManager.h"
#include "presentation/audio/ScriptableAudioManagerConfig.h"
#include "presentation/audio/SoundIdTypes.h"
#include "support/ProcessState.h"
#include "support/WavFile.h"

namespace {

using App::Audio;
using Orvane::AudioManager;
using Entry = Orvane::ScriptableAudioManagerConfigImpl::AudioEntry;

// A tenth of a second of square wave, so clips load under the dummy audio driver too.
void WriteWav(const std::filesystem::path& path) {
    std::vector<std::int16_t> samples(2205);
    // Blocks of twenty samples alternate between -4000 and 4000, so the wave repeats every 40
    // samples.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 4000 : -4000;
    testsupport::WriteWav(path, samples);
}

// A managed player that records what the service asks of it.
struct FakePlayer final : Orvane::IAudioPlayer {
    bool muted = false;
    bool loop = false;
    float volume = 1.0f;
    std::vector<float> sounds;  // one-shot volumes, in play order
    int stops = 0;

    bool IsMuted() const override { return muted; }
    void SetIsMuted(bool value) override { muted = value; }
    bool IsLoop() const override { return loop; }
    void SetIsLoop(bool value) override { loop = value; }
    float Volume() const override { return volume; }
    void SetVolume(float value) override { volume = value; }
    // Music and pausing are ignored, as the tests using the fake look at its sounds, stops and
    // settings.
    void PlayMusic(const std::shared_ptr<engine::AudioClip>&, float) override {}
    void PlaySound(const std::shared_ptr<engine::AudioClip>&, float v) override { sounds.push_back(v); }
    void Pause() override {}
    void Resume() override {}
    void Stop() override { ++stops; }
};

class AudioService : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folders.
        folder = std::filesystem::temp_directory_path() / ("presentation-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "sounds");
        WriteWav(folder / "sounds" / "blip.wav");
        clip = engine::AudioClip::Load(folder / "sounds" / "blip.wav");
        ASSERT_NE(clip, nullptr);
        // Has to be done for each test, because resetting the scenes forgets the template.
        Orvane::RegisterAudioConfigTypes(folder);  // the player template and the id names
    }
    void TearDown() override {
        std::error_code error;
        // The error code overload keeps a failed delete from throwing, so the base TearDown still
        // runs.
        std::filesystem::remove_all(folder, error);
        ProcessTest::TearDown();
    }

    // Builds new entries on each call; their last two numbers are the volume and the replay lock
    // in seconds. BulletAlly alone has a lock, 0.3, so repeated plays of the other ids are not
    // held back. BlockBreak has no clip of its own and picks Click or HitDame. Ids left out, such
    // as LevelFail and Music1, serve as missing rows.
    Orvane::AudioInfos Table() {
        return {
            {Audio::Click, std::make_shared<Entry>(Audio::Click, clip, 0.5f, 0.0f)},
            {Audio::BulletAlly, std::make_shared<Entry>(Audio::BulletAlly, clip, 1.0f, 0.3f)},
            {Audio::EnemyDie, std::make_shared<Entry>(Audio::EnemyDie)},  // no clip
            {Audio::HitDame, std::make_shared<Entry>(Audio::HitDame, clip, 0.8f, 0.0f)},
            {Audio::BlockBreak, std::make_shared<Orvane::RandomAudioInfo>(
                                    std::vector<Orvane::SoundId>{Audio::Click, Audio::HitDame}, 0.5f, 0.0f)},
            {Audio::Menu, std::make_shared<Entry>(Audio::Menu, clip, 1.0f, 0.0f)},
        };
    }

    std::shared_ptr<AudioManager> Start() {
        auto manager = std::make_shared<AudioManager>(data, "audio", Table());
        auto task = manager->Initialize();
        // The start waits for no frame, so the task is done at once. Result rethrows a failure,
        // which keeps a test from going on with a service that did not start.
        EXPECT_TRUE(task.IsCompleted());
        task.Result();
        return manager;
    }

    // Reaches the engine source behind a real player, so the music test sees what is applied to
    // playback itself.
    engine::AudioSource& Source(Orvane::AudioPlayer* player) {
        return *player->GetGameObject().GetComponent<engine::AudioSource>();
    }

    std::filesystem::path folder;
    std::shared_ptr<engine::AudioClip> clip;
    // Declared before data, whose initialiser uses it, as members are set up in this order.
    // Managers started in one test share the store, which is how a restart finds the earlier
    // settings.
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::OpenInMemory();
    std::shared_ptr<Orvane::JsonDataManager> data = std::make_shared<Orvane::JsonDataManager>(*store);
};

TEST_F(AudioService, SettingsSaveOnlyOnChangeAndSurviveARestart) {
    auto audio = Start();
    EXPECT_TRUE(audio->IsMusicEnabled());
    EXPECT_TRUE(audio->IsSoundEnabled());
    EXPECT_EQ(audio->MusicVolume(), 1.0f);
    EXPECT_EQ(audio->SoundVolume(), 1.0f);
    EXPECT_FALSE(store->HasKey("audio"));

    audio->SetIsMusicEnabled(true);
    // 1.0000001f is a different float from 1, so the setter must compare with a tolerance, not by
    // plain equality, for nothing to be saved.
    audio->SetMusicVolume(1.0000001f);
    EXPECT_FALSE(store->HasKey("audio"));

    audio->SetMusicVolume(0.6f);
    EXPECT_EQ(store->GetString("audio"),
              R"({"music_enabled":true,"sound_enabled":true,"music_volume":0.6,"sound_volume":1.0})");
    // With the key gone, its return would reveal a write.
    store->DeleteKey("audio");
    audio->SetMusicVolume(0.6000001f);
    EXPECT_FALSE(store->HasKey("audio"));

    audio->SetIsSoundEnabled(false);
    audio->SetSoundVolume(0.25f);
    audio->SetIsMuted(true);  // never saved
    const std::string saved = R"({"music_enabled":true,"sound_enabled":false,"music_volume":0.6,"sound_volume":0.25})";
    EXPECT_EQ(store->GetString("audio"), saved);

    audio->Dispose();
    // A second manager on the same store acts as the restarted program. The mute is not in the
    // record, so it comes back as false.
    auto again = Start();
    EXPECT_FALSE(again->IsMuted());
    EXPECT_FALSE(again->IsSoundEnabled());
    EXPECT_FLOAT_EQ(again->MusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(again->SoundVolume(), 0.25f);
    // Loading and saving again writes the same text byte for byte.
    again->SetIsSoundEnabled(true);
    again->SetIsSoundEnabled(false);
    EXPECT_EQ(store->GetString("audio"), saved);
}

TEST_F(AudioService, DamagedRecordsKeepWhatIsValid) {
    struct Case {
        const char* text;
        AudioManager::Data expected;
        bool logged;
        bool setAside;
    };
    // Fields are judged one by one: a missing or mistyped one takes its default, true or 1, while
    // valid neighbours are kept. A text that is not an object or does not parse gives the defaults
    // throughout. The first case is complete, so its volume of 0.0 counts as a real value and
    // nothing is logged.
    const Case cases[] = {
        {R"({"music_enabled":false,"sound_enabled":true,"music_volume":0.5,"sound_volume":0.0})",
         {false, true, 0.5f, 0.0f},
         false,
         false},
        // Partly damaged texts are kept aside too, while what is valid is used.
        {R"({"music_enabled":false})", {false, true, 1.0f, 1.0f}, true, true},
        {R"({"music_enabled":"no","sound_enabled":false,"music_volume":"loud","sound_volume":0.5,"x":1})",
         {true, false, 1.0f, 0.5f},
         true,
         true},
        {R"([1,2])", {}, true, true},
        {R"({"music_enabled":fal)", {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store->SetString("audio", c.text);
        // Opened before the start, since the record is read and its faults are logged while the
        // manager starts.
        engine::ConsoleCapture console;
        auto audio = Start();
        EXPECT_EQ(audio->IsMusicEnabled(), c.expected.IsMusicEnabled);
        EXPECT_EQ(audio->IsSoundEnabled(), c.expected.IsSoundEnabled);
        EXPECT_FLOAT_EQ(audio->MusicVolume(), c.expected.MusicVolume);
        EXPECT_FLOAT_EQ(audio->SoundVolume(), c.expected.SoundVolume);
        EXPECT_EQ(console.Count(engine::LogLevel::Error) > 0, c.logged);
        // Faults name the record by its key, not by the class that reads it.
        if (c.logged) {
            EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "\"audio\""));
        }
        EXPECT_FALSE(console.Contains(engine::LogLevel::Error, "AudioManager.Data"));
        EXPECT_EQ(store->HasKey("audio.corrupt"), c.setAside);
        // Removed so that the next case sees just its own copy.
        store->DeleteKey("audio.corrupt");
        audio->Dispose();
    }
}

TEST_F(AudioService, ReplayLockRunsOnScaledGameTime) {
    auto audio = Start();
    FakePlayer player;
    auto managed = audio->ToManaged(player);

    // The first call plays and locks the id for 0.3 seconds; the other two fall inside the lock.
    for (int i = 0; i < 3; ++i) {
        managed->PlaySound(Audio::BulletAlly, 1.0f);
    }
    EXPECT_EQ(player.sounds.size(), 1u);
    // Scaled time is now 0.2 seconds past the first play, still short of 0.3.
    engine::FrameClock::Step(0.2f);
    managed->PlaySound(Audio::BulletAlly, 1.0f);
    EXPECT_EQ(player.sounds.size(), 1u);

    // Frozen game time holds the lock however long real time runs.
    engine::Time::SetTimeScale(0.0f);
    // Ten steps of 0.3 make 3 seconds of real time, but scaled time stays at 0.2.
    for (int i = 0; i < 10; ++i) {
        engine::FrameClock::Step(0.3f);
    }
    managed->PlaySound(Audio::BulletAlly, 1.0f);
    EXPECT_EQ(player.sounds.size(), 1u);

    engine::Time::SetTimeScale(1.0f);
    // 0.2 + 0.15 = 0.35 seconds of scaled time are past the 0.3 lock, so the next call plays and
    // takes a new lock.
    engine::FrameClock::Step(0.15f);
    managed->PlaySound(Audio::BulletAlly, 1.0f);
    EXPECT_EQ(player.sounds.size(), 2u);

    // The lock is per id and shared: the service's own sound player is locked out as well.
    audio->PlaySound(Audio::BulletAlly, 1.0f);
    managed->PlaySound(Audio::BulletAlly, 1.0f);
    EXPECT_EQ(player.sounds.size(), 2u);
    // Detaches the local player, which is destroyed before the service that would otherwise go on
    // updating it.
    managed->Dispose();
}

TEST_F(AudioService, SoundSwitchMutesStopsAndStillTakesLocks) {
    auto audio = Start();
    FakePlayer player;
    auto managed = audio->ToManaged(player);
    audio->SetSoundVolume(0.5f);
    // A changed setting reaches the managed player at once, before any sound is played.
    EXPECT_EQ(player.volume, 0.5f);

    audio->SetIsSoundEnabled(false);
    EXPECT_TRUE(player.muted);
    EXPECT_TRUE(audio->SoundPlayer()->IsMuted());
    EXPECT_EQ(player.stops, 1);
    // The muted player still receives the first call and the second is held back, so locks are
    // taken while sound is off as well.
    managed->PlaySound(Audio::BulletAlly, 1.0f);
    managed->PlaySound(Audio::BulletAlly, 1.0f);
    EXPECT_EQ(player.sounds.size(), 1u);

    audio->SetIsSoundEnabled(true);
    EXPECT_FALSE(player.muted);
    // The overall mute covers sound and music alike, and lifting it returns both to what their own
    // switches say.
    audio->SetIsMuted(true);
    EXPECT_TRUE(player.muted);
    EXPECT_TRUE(audio->MusicPlayer()->IsMuted());
    audio->SetIsMuted(false);
    EXPECT_FALSE(player.muted);
    EXPECT_FALSE(audio->MusicPlayer()->IsMuted());

    // A disposed view's player no longer follows the settings.
    managed->Dispose();
    audio->SetIsSoundEnabled(false);
    EXPECT_FALSE(player.muted);
}

TEST_F(AudioService, VolumesMultiplyThroughRandomEntries) {
    auto audio = Start();
    FakePlayer player;
    auto managed = audio->ToManaged(player);
    // A fixed seed makes the picks repeatable, so the two counts below cannot fail by chance.
    engine::Random::Seed(7);
    for (int i = 0; i < 40; ++i) {
        managed->PlaySound(Audio::BlockBreak, 0.5f);
    }
    ASSERT_EQ(player.sounds.size(), 40u);
    int clicks = 0;
    int hits = 0;
    for (float v : player.sounds) {
        // The call's 0.5 times the random entry's 0.5 times Click's 0.5 gives 0.125; with
        // HitDame's 0.8 it gives 0.2. The comparison is exact, so a different order of float
        // factors in the service could break it. The sound volume setting is not a factor here, as
        // it is set on the player.
        if (v == 0.5f * 0.5f * 0.5f) {
            ++clicks;
        } else if (v == 0.5f * 0.5f * 0.8f) {
            ++hits;
        } else {
            ADD_FAILURE() << "unexpected volume " << v;
        }
    }
    EXPECT_GT(clicks, 0);
    EXPECT_GT(hits, 0);
    managed->Dispose();
}

TEST_F(AudioService, BrokenIdsAreLoggedOnceAndSkipped) {
    auto audio = Start();
    FakePlayer player;
    auto managed = audio->ToManaged(player);
    engine::ConsoleCapture console;
    for (int i = 0; i < 3; ++i) {
        managed->PlaySound(Audio::EnemyDie, 1.0f);   // entry without a clip
        managed->PlaySound(Audio::LevelFail, 1.0f);  // not in the table
        audio->PlayMusic(Audio::Music1, 1.0f);
        Orvane::AudioManagerExtensions::PlaySound(audio, Audio::EnemyDie);
    }
    EXPECT_TRUE(player.sounds.empty());
    // Twelve calls use three broken ids and each id is reported once, even though EnemyDie is
    // asked for through both the managed view and the extension.
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "App.Audio.EnemyDie has no clip"));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "App.Audio.LevelFail is not in the sound table"));
    managed->Dispose();
}

TEST_F(AudioService, MusicKeepsPlayingThroughSwitchesAndIsNotRestarted) {
    // Stays uninitialised, so it has no players, and the two calls on it must return without
    // throwing.
    auto before = std::make_shared<AudioManager>(data, "audio", Table());
    before->PlayMusic(Audio::Menu, 1.0f);  // no player yet: skipped quietly
    before->PlaySound(Audio::Click, 1.0f);

    auto audio = Start();
    engine::AudioSource& music = Source(audio->MusicPlayer());
    EXPECT_TRUE(music.Loop());
    Orvane::AudioManagerExtensions::PlayMusic(audio);  // no music yet: nothing
    EXPECT_FALSE(music.IsPlaying());

    audio->PlayMusic(Audio::Menu, 0.5f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    // Switching music off mutes the source but does not stop it, so the track runs on and is heard
    // again without a restart.
    audio->SetIsMusicEnabled(false);
    EXPECT_TRUE(music.Mute());
    EXPECT_TRUE(music.IsPlaying());
    audio->SetIsMusicEnabled(true);
    EXPECT_FALSE(music.Mute());
    // The call's 0.5, the entry's 1.0 and the new setting of 0.5 multiply to 0.25, and this
    // reaches music that is already playing.
    audio->SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.25f);

    audio->StopMusic();
    EXPECT_FALSE(music.IsPlaying());
    Orvane::AudioManagerExtensions::PlayMusic(audio);  // replays the last music
    EXPECT_TRUE(music.IsPlaying());
    audio->PauseMusic();
    EXPECT_TRUE(music.IsPaused());
    audio->ResumeMusic();
    EXPECT_FALSE(music.IsPaused());
}

TEST_F(AudioService, FailedStartsFailTheInitialisation) {
    {
        auto table = Table();
        // An info given a path loads its clip during Initialize, so the missing file shows up as a
        // faulted task and not as an exception from the constructor.
        table.emplace_back(Audio::Music2, std::make_shared<Orvane::AudioInfo>(folder / "missing.wav", 1.0f, 0.0f));
        auto audio = std::make_shared<AudioManager>(data, "audio", table);
        auto task = audio->Initialize();
        ASSERT_TRUE(task.IsFaulted());
        try {
            task.Result();
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Could not load " + (folder / "missing.wav").string());
        }
        EXPECT_TRUE(audio->Initialize().IsFaulted());  // memoised
    }
    engine::SceneManager::ResetForTests();  // forgets the player template
    // The table is the one that works in the other tests; without the template the start fails all
    // the same.
    auto audio = std::make_shared<AudioManager>(data, "audio", Table());
    EXPECT_TRUE(audio->Initialize().IsFaulted());
}

TEST(AudioConfig, TableHoldsOneEntryPerIdInEnumerationOrder) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("presentation-audio-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "config");
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the database reads it. The rows mix a repeated id, a numeric id, two unknown ids
        // and a clip path that leaves the folder.
        std::ofstream(folder / "config" / "audio_manager.json") << R"({
            "type": "ScriptableAudioManagerConfigImpl", "_idType": "App.Audio",
            "_entries": [
                {"_id": "Click", "_volume": 0.5, "_lockDuration": 0.1},
                {"_id": 5, "_volume": 0.7},
                {"_id": "Click", "_volume": 0.25},
                {"_id": "Louder", "_volume": 2},
                {"_id": 99},
                {"_id": "Menu", "_clip": "../../etc/passwd"}
            ]})";
    }
    Orvane::RegisterAudioConfigTypes(folder);
    engine::ConsoleCapture console;
    Orvane::ConfigAssetDatabase database(folder / "config");
    auto config = database.Load<Orvane::ScriptableAudioManagerConfigImpl>("audio_manager");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->DataKey(), "audio");
    const auto& entries = config->Entries();
    // Ids without a row are filled in with default entries, and rows with unknown ids add none.
    ASSERT_EQ(entries.size(), App::AudioNames.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->Id(), Orvane::SoundId(App::AudioNames[i].first));
    }
    EXPECT_EQ(entries[0]->Volume(), 0.25f);  // the later duplicate wins
    // The later Click row replaces the first one whole: its lock is the default 0, not the 0.1
    // given earlier.
    EXPECT_EQ(entries[0]->LockDuration(), 0.0f);
    // The row with the number 5 as its id is accepted like a named one and lands at index 5.
    EXPECT_EQ(entries[5]->Volume(), 0.7f);
    EXPECT_EQ(entries[1]->Volume(), 1.0f);
    EXPECT_EQ(entries[12]->Clip(), nullptr);
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 3u);  // "Louder", 99 and the path outside
    EXPECT_EQ(config->DependentServices().size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST(AudioConfig, ShippedTableHasAClipForEverySound) {
    Orvane::RegisterAudioConfigTypes(TANKS_ASSET_DIR);
    engine::ConsoleCapture console;
    Orvane::ConfigAssetDatabase database(std::filesystem::path(TANKS_ASSET_DIR) / "config");
    auto config = database.Load<Orvane::ScriptableAudioManagerConfigImpl>("audio_manager");
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->Entries().size(), App::AudioNames.size());
    for (const auto& entry : config->Entries()) {
        // The loop goes on after a failure and the message names the sound, so one run lists each
        // missing clip.
        EXPECT_NE(entry->Clip(), nullptr) << Orvane::SoundIdTypes::Describe(entry->Id());
    }
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 0u);
}

TEST(NullAudio, StoresSettingsAndPlaysNothing) {
    auto audio = std::make_shared<Orvane::NullAudioManager>();
    EXPECT_TRUE(audio->Initialize().IsCompleted());
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_EQ(audio->SoundVolume(), 0.0f);
    // Settings start as off and zero, unlike the real service, but a value that is set is still
    // kept.
    audio->SetSoundVolume(0.3f);
    EXPECT_EQ(audio->SoundVolume(), 0.3f);
    audio->PlaySound(Audio::Click, 1.0f);
    FakePlayer player;
    // The null service hands itself back, so there is no separate view of the player.
    EXPECT_EQ(audio->ToManaged(player).get(), audio.get());
}

}  // namespace

namespace {

// The shipped audio asset built by a configured start-up after its data store, registered in the
// locator, with its settings read back by a second start-up.
using AudioStartUp = testsupport::ProcessTest;

TEST_F(AudioStartUp, ConfiguredServiceStartsAfterTheDataStoreAndKeepsItsSettings) {
    const auto folder = std::filesystem::temp_directory_path() / ("presentation-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Puts the saved settings inside the temporary folder, where the second run finds them and the
    // final clean-up removes them.
    engine::DataFolder::Set(folder / "data");
    // The database reads from one folder, so the shipped asset is copied next to the service
    // config written here. Its clips still come from the asset folder registered below.
    std::filesystem::copy_file(std::filesystem::path(TANKS_ASSET_DIR) / "config" / "audio_manager.json",
                               folder / "audio_manager.json");
    std::ofstream(folder / "services.json") << R"({"type": "ScriptableServiceLocatorConfigImpl",
        "_audioManager": "audio_manager", "_dataManager": {"type": "ScriptableJsonDataManagerConfig"}})";
    Orvane::RegisterAudioConfigTypes(TANKS_ASSET_DIR);

    // The first run switches sound off. The second reads it back through a new database, locator
    // and manager, so the value has to come from what was saved.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Orvane::ConfigAssetDatabase database(folder);
        auto config = database.Load<Orvane::ScriptableServiceLocatorConfig>("services");
        ASSERT_NE(config, nullptr);
        Orvane::ServiceLocator locator;
        engine::ConsoleCapture console;
        auto task = Orvane::ServiceLocatorExtensions::ProvideWith(locator, *config);
        // Start-up may need frames to finish, so the clock is stepped up to five times. A task
        // still open after that fails the test instead of hanging it.
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) {
            engine::FrameClock::Step(0.1f);
        }
        ASSERT_TRUE(task.IsCompleted() && !task.IsFaulted());
        auto audio = Orvane::ServiceLocatorExtensions::Resolve<Orvane::IAudioManager>(locator);
        ASSERT_NE(audio, nullptr);
        EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "Initialize Orvane.AudioManager: "));
        EXPECT_EQ(console.Count(engine::LogLevel::Error), 0u);
        if (run == 0) {
            EXPECT_TRUE(audio->IsSoundEnabled());
            // The setter saves at once, so the second run depends on no save when the manager is
            // disposed.
            audio->SetIsSoundEnabled(false);
            audio->PlayMusic(Audio::Menu, 1.0f);
            audio->PlaySound(Audio::Click, 1.0f);
        } else {
            EXPECT_FALSE(audio->IsSoundEnabled());
        }
        audio->Dispose();
        // Clearing the scenes also drops the player template, so the types are registered again
        // before the next start; without that, the second Initialize would fail.
        engine::SceneManager::ResetForTests();
        Orvane::RegisterAudioConfigTypes(TANKS_ASSET_DIR);
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

}  // namespace
