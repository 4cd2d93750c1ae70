#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Task.h"
#include "presentation/audio/SoundId.h"

namespace engine {
class AudioClip;
}

namespace Orvane {

// One entry of the sound table.
class IAudioInfo {
public:
    virtual ~IAudioInfo() = default;

    // The entry's own volume factor.
    [[nodiscard]] virtual float Volume() const = 0;
    // Seconds of scaled game time during which further plays of the id are dropped; 0 or less
    // means no lock.
    [[nodiscard]] virtual float LockDuration() const = 0;
    // The entry's clip; null when it has none.
    [[nodiscard]] virtual engine::Task<std::shared_ptr<engine::AudioClip>> Load() const = 0;
    // The id to play instead of this entry (a random choice); none plays the entry itself.
    [[nodiscard]] virtual std::optional<SoundId> GenerateId() const = 0;
};

// The sound table: one entry per id, in table order.
using AudioInfos = std::vector<std::pair<SoundId, std::shared_ptr<const IAudioInfo>>>;

class IAudioManagerConfig {
public:
    virtual ~IAudioManagerConfig() = default;

    // The preference key of the settings record.
    [[nodiscard]] virtual std::string DataKey() const = 0;
    // A new table of the configured entries.
    [[nodiscard]] virtual AudioInfos Infos() const = 0;
};

}  // namespace Orvane
