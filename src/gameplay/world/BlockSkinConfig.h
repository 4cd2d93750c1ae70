#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "gameplay/world/Block.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace App {

// The drawing of every block tile, for the block template ("type": "BlockSkinConfig"):
//   {"atlas": "sprites/tiles.json", "tiles": ["Blank", "SoftBlock_40", ...], "sprites": ["19", "40", ...]}
// tiles and sprites pair up by position. Every tile a block can show must be listed once: the
// soft and hard block tiles of the map, and Blank, the second skin of a block standing alone
// (the base's wall shows SoftBlock_60 over Blank); a block missing its drawing would otherwise
// only be found in play.
class BlockSkinConfig : public Orvane::ConfigAsset {
public:
    static constexpr std::string_view Tag = "BlockSkinConfig";

    // In listing order.
    [[nodiscard]] const std::vector<Block::MapTileSprite>& Sprites() const { return _sprites; }

    // The tiles every block skin table must list.
    [[nodiscard]] static const std::vector<TileType>& RequiredTiles();

    static std::shared_ptr<Orvane::ConfigAsset> FromJson(const engine::Json& data,
                                                         Orvane::ConfigAssetDatabase& database);

private:
    std::vector<Block::MapTileSprite> _sprites;
};

}  // namespace App
