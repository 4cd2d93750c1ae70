#pragma once

#include <filesystem>

namespace Orvane {

// Makes the audio service configurable at start-up: registers the "ScriptableAudioManagerConfigImpl"
// asset tag (clips resolved under assetFolder), the game's sound id enumeration "App.Audio" and
// the audio player template. Call it before the start-up configuration is loaded; calling it
// again re-registers (tests reset templates between cases).
void RegisterAudioConfigTypes(const std::filesystem::path& assetFolder);

}  // namespace Orvane
