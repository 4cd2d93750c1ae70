#pragma once

#include <filesystem>

namespace Orvane {

// Makes the canvas, pop-up, dialog and scene services configurable at start-up (their "type"
// tags) and registers the templates and press animations they build on: the info dialog, the
// pop-up, the blocking overlay and the fade overlay. Call it before the start-up configuration
// is loaded; calling it again re-registers (tests reset templates between cases). The templates
// draw the interface art of assetFolder (plain colours when it is empty or the art is missing).
void RegisterPresentationConfigTypes(const std::filesystem::path& assetFolder = {});

}  // namespace Orvane
