/*
 * Registers the sound ids, the player template and the audio configuration type, so that
 * configuration data carrying that type name can be turned into an audio configuration.
 */
#include "presentation/AudioConfigTypes.h"

#include "core/ConfigAssetDatabase.h"
#include "presentation/Audio.h"
#include "presentation/AudioPlayer.h"
#include "presentation/ScriptableAudioManagerConfig.h"
#include "presentation/SoundIdTypes.h"

namespace Orvane {

void RegisterAudioConfigTypes(const std::filesystem::path& assetFolder) {
    SoundIdTypes::Register<App::Audio>("App.Audio", App::AudioNames);
    AudioPlayer::RegisterTemplate();
    // The factory holds its own copy of the folder, so it does not depend on the caller's path
    // staying alive.
    ConfigAssetDatabase::RegisterType(
        "ScriptableAudioManagerConfigImpl", [assetFolder](const engine::Json& data, ConfigAssetDatabase& database) {
            return ScriptableAudioManagerConfigImpl::FromJson(data, database, assetFolder);
        });
}

}  // namespace Orvane
