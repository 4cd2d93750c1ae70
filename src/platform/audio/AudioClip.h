#pragma once

#include "platform/core/Task.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound decoded into memory (WAV or OGG), played by AudioSource. Shared: every source
// playing it holds it.
class AudioClip {
public:
    // Decodes the file for the audio device (opening it on first use). Null when the file is
    // missing, unreadable or not a sound SDL_mixer decodes. With a silent device the file is
    // only checked to be a WAV or OGG file and the clip plays nothing.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    // The same as a task; it is complete when it returns (decoding is quick and runs on the
    // main thread), for callers that await loads.
    static Task<std::shared_ptr<AudioClip>> LoadAsync(const std::filesystem::path& path);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without extension.
    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    // Seconds; 0 for a silent clip.
    [[nodiscard]] float Length() const noexcept { return _length; }
    // The samples for the open device; null for a silent clip or after the device was closed.
    [[nodiscard]] Mix_Chunk* Chunk() const noexcept;

private:
    AudioClip(std::string name, Mix_Chunk* chunk, float length, std::uint64_t generation)
        : _name(std::move(name)), _chunk(chunk), _length(length), _generation(generation) {}

    std::string _name;
    Mix_Chunk* _chunk;
    float _length;
    std::uint64_t _generation;
};

}  // namespace engine
