/*
 * Opens SDL_mixer's output once and keeps a table of who last took which mixer channel. One
 * function-local state holds the open and silent flags, the generation and that table, indexed by
 * channel number. A caller opens the device, acquires a channel, starts a sound on it and later
 * asks Owns whether the tag is still its own. Close empties the table and raises the generation,
 * which outdates clips made before.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/core/Console.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

namespace engine {

namespace {

constexpr int DeviceFrequency = 22050;

constexpr int FirstChannelCount = 16;
constexpr int MaxChannelCount = 128;

// Owner 0 marks a channel not yet handed out. An entry stays after its sound ends, until the
// channel is handed out again or the device closes.
struct ChannelOwner {
    std::uint64_t owner = 0;
    float scale = 1.0f;
};

struct DeviceState {
    bool open = false;
    bool silent = false;
    bool initialisedSdl = false;
    int frequency = 0;
    std::uint64_t generation = 1;
    std::vector<ChannelOwner> owners;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

bool AudioDevice::Open() {
    DeviceState& state = State();
    if (state.open) return true;
    if (state.silent) return false;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Console::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); the game plays silently");
        state.silent = true;
        return false;
    }
    // Remembered so that Close gives the audio subsystem back exactly once.
    state.initialisedSdl = true;
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; a missing OGG decoder shows when a clip fails to load
    // The game's clips are 22,050 Hz: opening the device at their rate spares resampling every
    // clip at load, which was most of the start-up time.
    if (Mix_OpenAudio(DeviceFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Console::Warning(std::string("Audio: the sound device does not open (") + Mix_GetError() +
                         "); the game plays silently");
        // Undoes the earlier steps in reverse; clearing the flag keeps a later Close from quitting
        // the subsystem a second time.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state.initialisedSdl = false;
        state.silent = true;
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    state.frequency = frequency;
    // Sized by what the mixer reports as allocated, so table indices match channel numbers.
    state.owners.assign(static_cast<std::size_t>(Mix_AllocateChannels(FirstChannelCount)), {});
    state.open = true;
    return true;
}

bool AudioDevice::IsOpen() noexcept { return State().open; }

bool AudioDevice::IsSilent() noexcept { return State().silent; }

void AudioDevice::Close() {
    DeviceState& state = State();
    if (state.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (state.initialisedSdl) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.open = false;
    state.silent = false;
    state.initialisedSdl = false;
    state.frequency = 0;
    state.owners.clear();
    ++state.generation;
}

int AudioDevice::Frequency() noexcept { return State().frequency; }

std::uint64_t AudioDevice::Generation() noexcept { return State().generation; }

// The channel is tagged but not reserved: until the caller starts a sound on it, a second call may
// return the same one.
int AudioDevice::AcquireChannel(std::uint64_t owner, float volumeScale) {
    DeviceState& state = State();
    if (!state.open) return -1;
    // A channel is free when it plays nothing; paused channels still count as playing. Only
    // the main thread starts channels, so a free one stays free until we start it.
    for (std::size_t i = 0; i < state.owners.size(); ++i) {
        const int channel = static_cast<int>(i);
        if (Mix_Playing(channel) == 0) {
            state.owners[i] = {owner, volumeScale};
            return channel;
        }
    }
    const int count = static_cast<int>(state.owners.size());
    if (count >= MaxChannelCount) return -1;
    // Doubles up to the limit: 16, 32, 64, then 128, after which a full table gives -1. The first
    // new channel's number is the old count, so growing from 16 returns 16.
    const int grown = Mix_AllocateChannels(count * 2 > MaxChannelCount ? MaxChannelCount : count * 2);
    if (grown <= count) return -1;
    state.owners.resize(static_cast<std::size_t>(grown));
    state.owners[static_cast<std::size_t>(count)] = {owner, volumeScale};
    return count;
}

// Tells who took the channel last, even if its sound has ended, so callers also ask Mix_Playing.
bool AudioDevice::Owns(int channel, std::uint64_t owner) noexcept {
    const DeviceState& state = State();
    return state.open && channel >= 0 && static_cast<std::size_t>(channel) < state.owners.size() &&
           state.owners[static_cast<std::size_t>(channel)].owner == owner;
}

float AudioDevice::ChannelScale(int channel) noexcept {
    const DeviceState& state = State();
    if (channel < 0 || static_cast<std::size_t>(channel) >= state.owners.size()) return 1.0f;
    return state.owners[static_cast<std::size_t>(channel)].scale;
}

int AudioDevice::ChannelCount() noexcept { return static_cast<int>(State().owners.size()); }

}  // namespace engine
