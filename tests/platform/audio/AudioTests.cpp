/*
 * Exercises clip loading, playback state and device handling through a real SDL_mixer device. The
 * suite setup writes two sine WAVs and a text file into one temporary folder, and the tests load
 * clips from there and drive an AudioSource on a GameObject. Results are read from two sides: the
 * source's own state and Mix_Playing(-1), which counts busy channels across the whole mixer. The
 * device and the driver variable belong to the process, so a test that changes them has to put
 * them back, and sounds left running would upset another test's counts.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/ProcessState.h"
#include "support/WavFile.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A 440 Hz sine tone of that length.
void WriteWav(const fs::path& path, float seconds) {
    const std::uint32_t rate = 22050;
    // The cast cuts off part frames: 0.5 s gives 11025 frames, and 0.05 s gives 1102 from 1102.5.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The peak of 8000 stays well inside the 16-bit limit of 32767, so the cast cannot
        // overflow.
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(i * 2.0 * 3.14159265 * 440.0 / rate));
    }
    // The qualifier is needed: inside this function the plain name finds only the two-argument
    // version above.
    testsupport::WriteWav(path, samples, rate);
}

class PlatformAudioTest : public testsupport::ProcessTest {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless unless the caller chose a driver
        // The process id keeps test runs going on at the same time out of each other's folder.
        Folder() = fs::temp_directory_path() / ("tanks-audio-" + std::to_string(::getpid()));
        fs::create_directories(Folder());
        WriteWav(Folder() / "loop.wav", 0.5f);
        WriteWav(Folder() / "blip.wav", 0.05f);
        std::ofstream(Folder() / "notes.txt") << "not a sound";
    }
    static void TearDownTestSuite() {
        AudioDevice::Close();
        SDL_Quit();  // SDL keeps driver state until then
        // With an error code remove_all reports instead of throwing, so a folder that cannot be
        // deleted does not fail the suite.
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    }

    // A function-local static returned by reference, so the static setup can assign the path and
    // the tests read the same object.
    static fs::path& Folder() {
        static fs::path folder;
        return folder;
    }

    // The dummy driver consumes samples in real time on its own thread.
    template <class Condition>
    static bool WaitFor(Condition condition, int milliseconds = 3000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One last look after the deadline, since the condition may have come true during the
        // final sleep.
        return condition();
    }
};

TEST_F(PlatformAudioTest, LoadsWavAndRefusesWhatIsNotASound) {
    ASSERT_TRUE(AudioDevice::Open()) << "the dummy driver should open";
    const auto clip = AudioClip::Load(Folder() / "loop.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "loop");
    // The file holds 11025 frames at 22050 Hz, exactly 0.5 s; 0.02 s of difference is allowed.
    EXPECT_NEAR(clip->Length(), 0.5f, 0.02f);
    EXPECT_NE(clip->Chunk(), nullptr);
    EXPECT_EQ(AudioClip::Load(Folder() / "absent.wav"), nullptr);
    EXPECT_EQ(AudioClip::Load(Folder() / "notes.txt"), nullptr);
    EXPECT_EQ(AudioClip::Load(Folder()), nullptr);  // a folder
    const auto task = AudioClip::LoadAsync(Folder() / "blip.wav");
    // The task must already be complete on return, as no frame is run here to finish it.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_NE(task.Result(), nullptr);
}

TEST_F(PlatformAudioTest, MusicPlayerLoopsPausesMutesAndStops) {
    ASSERT_TRUE(AudioDevice::Open());
    GameObject& player = GameObject::Create("music");
    auto& source = player.AddComponent<AudioSource>();
    source.SetClip(AudioClip::Load(Folder() / "loop.wav"));
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The clip lasts 500 ms, so after 700 ms only a looping source can still be playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // beyond one pass of the clip
    EXPECT_TRUE(source.IsPlaying());

    source.SetMute(true);  // silent, still playing
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(false);

    source.Pause();
    // A paused source reports not playing; IsPaused tells it apart from a stopped one.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // SDL_mixer counts paused channels as playing, so zero shows that Stop released the channel.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(PlatformAudioTest, SinglePlayEndsAndOneShotsOverlap) {
    ASSERT_TRUE(AudioDevice::Open());
    GameObject& player = GameObject::Create("sounds");
    auto& source = player.AddComponent<AudioSource>();
    const auto blip = AudioClip::Load(Folder() / "blip.wav");
    source.SetClip(blip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // No frame runs during the wait, so IsPlaying has to notice the end of the clip without an
    // update.
    EXPECT_TRUE(WaitFor([&] { return !source.IsPlaying(); }));

    const auto loop = AudioClip::Load(Folder() / "loop.wav");
    source.PlayOneShot(loop, 0.5f);
    // A volume above 1 must still start the sound; how loud it gets is not checked.
    source.PlayOneShot(loop, 2.0f);
    source.PlayOneShot(loop);
    // Exactly three: the blip has ended, and the half-second clip is long enough for all the
    // one-shots to overlap.
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_FALSE(source.IsPlaying());  // one-shots are not the source's own clip
    // Stop also ends the one-shots, although IsPlaying does not report them.
    source.Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(PlatformAudioTest, DestroyingTheSourceStopsItsSounds) {
    ASSERT_TRUE(AudioDevice::Open());
    GameObject& player = GameObject::Create("doomed");
    auto& source = player.AddComponent<AudioSource>();
    source.SetClip(AudioClip::Load(Folder() / "loop.wav"));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(source.Clip());
    // One channel for the looping clip and one for the one-shot of the same clip.
    EXPECT_EQ(Mix_Playing(-1), 2);
    Destroy(player);
    // A frame runs before the count, so the check holds even if destruction waits for the frame.
    // The source reference must not be used from here on.
    FrameLoop::RunFrame(0.016f);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(PlatformAudioTest, NoDeviceMeansSilenceWithAWarning) {
    // An earlier test may have left the device open, and Open must start afresh to meet the bad
    // driver name.
    AudioDevice::Close();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer from getenv.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        ConsoleCapture capture;
        EXPECT_FALSE(AudioDevice::Open());
        EXPECT_FALSE(AudioDevice::Open());  // not retried, not warned twice
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "plays silently"));
    }
    EXPECT_TRUE(AudioDevice::IsSilent());

    const auto clip = AudioClip::Load(Folder() / "loop.wav");
    ASSERT_NE(clip, nullptr);  // a sound file, even unheard
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_EQ(AudioClip::Load(Folder() / "notes.txt"), nullptr);

    GameObject& player = GameObject::Create("music");
    auto& source = player.AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    // With no channel behind it, a looping source still keeps its playing state, so game logic
    // sees the same answers as with sound.
    EXPECT_TRUE(source.IsPlaying());
    source.PlayOneShot(clip, 1.0f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    source.UnPause();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.SetLoop(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());  // a single play is over at once

    // Close also clears the remembered failure; without it Open would go on returning false, as
    // its second call did above.
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
    EXPECT_TRUE(AudioDevice::Open());
    source.SetLoop(true);
    source.Play();  // a clip loaded while silent stays silent
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace engine
