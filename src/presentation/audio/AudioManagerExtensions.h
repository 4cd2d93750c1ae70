#pragma once

#include <memory>
#include <optional>

#include "presentation/audio/IAudioManager.h"
#include "presentation/audio/SoundId.h"

namespace Orvane {

// Shorthands with the default volume. They take the service as it sits in an injected field: an
// empty field (no audio service registered) makes them do nothing.
struct AudioManagerExtensions {
    static void PlayMusic(const std::shared_ptr<IAudioManager>& manager, std::optional<SoundId> id = std::nullopt,
                          float volume = 1.0f) {
        if (manager) {
            manager->PlayMusic(id, volume);
        }
    }

    static void PlaySound(const std::shared_ptr<IAudioManager>& manager, SoundId id, float volume = 1.0f) {
        if (manager) {
            manager->PlaySound(id, volume);
        }
    }
};

}  // namespace Orvane
