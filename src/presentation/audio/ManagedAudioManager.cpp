/*
 * Stores the shared service and two callbacks, which must not be empty because PlaySound and
 * Dispose call them unchecked.
 */
#include "presentation/audio/ManagedAudioManager.h"

namespace Orvane {

ManagedAudioManager::ManagedAudioManager(std::shared_ptr<IAudioManager> audioManager,
                                         std::function<void(SoundId, float)> player, std::function<void()> disposer)
    : _audioManager(std::move(audioManager)), _player(std::move(player)), _disposer(std::move(disposer)) {}

}  // namespace Orvane
