#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The sound output: SDL's audio device through SDL_mixer, opened on first use (or by Open).
// When no device can be opened (no sound card, a broken driver, SDL_AUDIODRIVER naming
// nothing usable) the game carries on silently: one console warning, and clips and sources
// keep their logical state without output. Headless runs use SDL_AUDIODRIVER=dummy.
class AudioDevice {
public:
    // Opens the device once; answers whether sound is heard. A failed open is not retried
    // until Close.
    static bool Open();
    [[nodiscard]] static bool IsOpen() noexcept;
    // True after a failed open: output is silent.
    [[nodiscard]] static bool IsSilent() noexcept;
    // Halts every channel and closes the device, so the next use opens it again (tests,
    // shut-down). Clips loaded while it was open must not be played afterwards; they are
    // silent once the device reopens.
    static void Close();

    // Frequency of the open device (0 when silent or closed).
    [[nodiscard]] static int Frequency() noexcept;
    // Incremented at every Close, so clips know whether their samples belong to this device.
    [[nodiscard]] static std::uint64_t Generation() noexcept;

    // Channel bookkeeping for AudioSource; main thread only.
    // A channel that plays nothing (or -1 when every channel is busy and no more can be made).
    static int AcquireChannel(std::uint64_t owner, float volumeScale);
    [[nodiscard]] static bool Owns(int channel, std::uint64_t owner) noexcept;
    [[nodiscard]] static float ChannelScale(int channel) noexcept;
    [[nodiscard]] static int ChannelCount() noexcept;
};

}  // namespace engine
