#pragma once

#include <filesystem>

namespace App {

// Stands in for the level screen until the gameplay exists: a camera framing the 26 x 26 map
// the way the level camera will (46 x 26 world units at least) and the story level's tile map
// drawn with the tile atlas, cell (x, y) centred on (x, y). Throws engine::RenderError or
// engine::TiledMapError when an asset is missing or broken.
void BuildMapPreview(const std::filesystem::path& assetDir);

}  // namespace App
