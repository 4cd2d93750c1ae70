#pragma once

#include "platform/tilemap/TilemapGroup.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A map that cannot be loaded. what() reads "<file>: <reason>"; nothing of the map is kept.
class TiledMapError : public std::runtime_error {
public:
    TiledMapError(std::string file, std::string reason);

    [[nodiscard]] const std::string& File() const noexcept { return _file; }
    [[nodiscard]] const std::string& Reason() const noexcept { return _reason; }

private:
    std::string _file;
    std::string _reason;
};

// Loads maps saved by the Tiled editor in its JSON map format (.tmj) into a TilemapGroup.
//
// Accepted: orthogonal, fixed-size maps of at most MaxMapExtent x MaxMapExtent cells whose tile
// layers hold their tiles as plain JSON arrays (Tiled's "CSV" layer format), with tilesets embedded
// in the map. Everything else is refused with a TiledMapError naming the file and the fault:
// malformed JSON, missing or mistyped fields, base64 or compressed layer data, infinite (chunked)
// maps, group layers, external tilesets, a data array that is not width x height long, ids that
// no tileset covers, a layer drawing from two tilesets, more than MaxTileLayers tile layers and
// files larger than MaxFileBytes. Object and image layers hold no tiles and are skipped.
//
// What the group gets:
// - one layer per tile layer, in file order (the first one is drawn lowest), with its name and its
//   custom properties; the map's own custom properties go on the group;
// - bounds from (0, 0) to (width - 1, height - 1). Tiled's rows run top-down, ours bottom-up:
//   Tiled's row 0 becomes row height - 1;
// - each layer's tileset is the one its tiles come from (the map's first tileset for a layer
//   without tiles). A word holds the tile's local id (global id - the tileset's "firstgid") with
//   brush id 0, so local id + the tileset's offset (firstgid - 1) gives back global id - 1;
// - Tiled's flip bits become ours: its diagonal flip (an x/y swap done first) is our quarter turn
//   clockwise with a horizontal mirror, so rotate90 = diagonal, flipX = horizontal XOR diagonal,
//   flipY = vertical. The hexagonal 120-degree bit has no meaning on an orthogonal map and is refused.
class TiledMapLoader {
public:
    static constexpr int MaxMapExtent = 1024;
    static constexpr std::size_t MaxTileLayers = 64;
    static constexpr std::size_t MaxFileBytes = std::size_t{16} << 20;

    // Reads and parses a file. Throws TiledMapError (also for a missing or unreadable file).
    [[nodiscard]] static TilemapGroup LoadFile(const std::filesystem::path& path);
    // Parses map text; sourceName stands for the file in messages and becomes the group's name.
    [[nodiscard]] static TilemapGroup Parse(std::string_view text, std::string_view sourceName);
};

}  // namespace engine
