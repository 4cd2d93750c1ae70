#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>

namespace engine {

namespace {

// The file is there and starts like a WAV or an OGG file.
bool LooksLikeSound(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    if (!file.read(magic, sizeof magic)) return false;
    return std::memcmp(magic, "RIFF", 4) == 0 || std::memcmp(magic, "OggS", 4) == 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    const std::string name = path.stem().string();
    // Checked first also with a device: SDL_mixer leaks its reader on files it cannot decode.
    if (!LooksLikeSound(path)) return nullptr;
    if (!AudioDevice::Open()) {
        return std::shared_ptr<AudioClip>(new AudioClip(name, nullptr, 0.0f, AudioDevice::Generation()));
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (chunk == nullptr) return nullptr;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    const float length =
        frequency > 0 && bytesPerFrame > 0
            ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame) / static_cast<float>(frequency)
            : 0.0f;
    return std::shared_ptr<AudioClip>(new AudioClip(name, chunk, length, AudioDevice::Generation()));
}

Task<std::shared_ptr<AudioClip>> AudioClip::LoadAsync(const std::filesystem::path& path) {
    return Task<std::shared_ptr<AudioClip>>::FromResult(Load(path));
}

AudioClip::~AudioClip() {
    // Samples of a closed device were made for its format; freeing them is still safe.
    if (_chunk != nullptr) Mix_FreeChunk(_chunk);
}

Mix_Chunk* AudioClip::Chunk() const noexcept {
    return _generation == AudioDevice::Generation() && AudioDevice::IsOpen() ? _chunk : nullptr;
}

}  // namespace engine
