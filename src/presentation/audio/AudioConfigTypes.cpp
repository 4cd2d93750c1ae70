/*
 * Registers the game's sound ids, the audio player template and the factory for the audio
 * configuration, which resolves its clips under the given folder.
 */
#include "presentation/audio/AudioConfigTypes.h"

#include "core/config/ConfigAssetDatabase.h"
#include "presentation/audio/Audio.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/audio/ScriptableAudioManagerConfig.h"
#include "presentation/audio/SoundIdTypes.h"

namespace Orvane {

void RegisterAudioConfigTypes(const std::filesystem::path& assetFolder) {
    SoundIdTypes::Register<App::Audio>("App.Audio", App::AudioNames);
    AudioPlayer::RegisterTemplate();
    // The path is captured by value, because the registered factory may be called after this
    // function has returned.
    ConfigAssetDatabase::RegisterType(
        "ScriptableAudioManagerConfigImpl", [assetFolder](const engine::Json& data, ConfigAssetDatabase& database) {
            return ScriptableAudioManagerConfigImpl::FromJson(data, database, assetFolder);
        });
}

}  // namespace Orvane
