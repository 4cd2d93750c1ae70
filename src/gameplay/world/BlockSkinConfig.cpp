/*
 * Builds the table that pairs block tiles with their sprites, reporting problems through a
 * ConfigReader. FromJson reads two parallel lists, returns an empty config if either cannot be
 * read or their lengths differ, then drops repeated tiles and checks the list against
 * RequiredTiles.
 */
#include "gameplay/world/BlockSkinConfig.h"

#include <algorithm>

#include "gameplay/config/ConfigReader.h"
#include "platform/core/Json.h"

namespace App {

const std::vector<TileType>& BlockSkinConfig::RequiredTiles() {
    // Built on the first call and shared afterwards: Blank, 20 soft tiles and 8 hard ones, 29 in
    // all.
    static const std::vector<TileType> tiles = [] {
        std::vector<TileType> made{TileType::Blank};
        // The ids map building turns into soft blocks (40 to 49, 60 to 69) and hard blocks
        // (80 to 83, 100 to 103).
        for (int first : {40, 60}) {
            for (int id = first; id < first + 10; ++id) {
                made.push_back(static_cast<TileType>(id));
            }
        }
        for (int first : {80, 100}) {
            for (int id = first; id < first + 4; ++id) {
                made.push_back(static_cast<TileType>(id));
            }
        }
        return made;
    }();
    return tiles;
}

std::shared_ptr<Orvane::ConfigAsset> BlockSkinConfig::FromJson(const engine::Json& data,
                                                               Orvane::ConfigAssetDatabase& database) {
    return ConfigReader::With(database, [&](ConfigReader& reader) {
        auto config = std::make_shared<BlockSkinConfig>();
        std::vector<TileType> tiles;
        std::vector<engine::Sprite> sprites;
        const bool tilesRead = reader.Required(data, "tiles", tiles);
        const bool spritesRead = reader.RequiredSprites(data, "atlas", "sprites", sprites);
        // Both reads have already run here, so a mistake in the first list does not hide one in
        // the second.
        if (!tilesRead || !spritesRead) {
            return std::shared_ptr<Orvane::ConfigAsset>(config);
        }
        if (tiles.size() != sprites.size()) {
            reader.Report("sprites", "lists " + std::to_string(sprites.size()) + " sprites for " +
                                         std::to_string(tiles.size()) + " tiles");
            return std::shared_ptr<Orvane::ConfigAsset>(config);
        }
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            // Searches just the entries before i, so the first listing wins: for tiles A, B, A the
            // third is reported at index 2 and skipped, leaving two pairs.
            if (std::find(tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(i), tiles[i]) !=
                tiles.begin() + static_cast<std::ptrdiff_t>(i)) {
                reader.ReportAt(reader.ElementPath("tiles", i), "the tile " + ToString(tiles[i]) + " is listed twice");
                continue;
            }
            config->_sprites.push_back({tiles[i], sprites[i]});
        }
        // Reports each missing tile rather than stopping at the first. Tiles beyond the required
        // ones are accepted.
        for (TileType needed : RequiredTiles()) {
            if (std::find(tiles.begin(), tiles.end(), needed) == tiles.end()) {
                reader.Report("tiles", "no sprite for the block tile " + ToString(needed));
            }
        }
        return std::shared_ptr<Orvane::ConfigAsset>(config);
    });
}

}  // namespace App
