#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace testsupport {

// Writes the samples as a mono 16-bit PCM WAV file, the one sound format every audio driver loads,
// the dummy one included.
void WriteWav(const std::filesystem::path& path, std::span<const std::int16_t> samples, std::uint32_t rate = 22050);

}  // namespace testsupport
