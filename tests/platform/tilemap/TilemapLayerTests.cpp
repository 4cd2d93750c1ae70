/*
 * Checks a tile grid whose storage follows the cells written to it, then the tileset that offsets
 * its ids and the group that keeps layers in order. Tests put encoded words into cells and read
 * them back as words, ids or bounds given as x, y, width and height. Writing a tile outside the
 * bounds extends them, while trimming, auto-shrink and explicit bounds cut them back. Limits are
 * tried at the ends of the int range, where a refused write must leave the bounds and the revision
 * as they were.
 */
#include "platform/tilemap/TilemapGroup.h"
#include "platform/tilemap/TilemapLayer.h"
#include "platform/tilemap/Tileset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using engine::CellBounds;
using engine::EmptyTileWord;
using engine::TileCodec;
using engine::TilemapLayer;

engine::TileWord Tile(int id) { return TileCodec::Encode(id); }

// A layer holding tile id (x + 100 * y) mod 1000 at each listed cell.
struct Cell {
    int x;
    int y;
};
// The second modulo brings negative sums into 0 to 999: cell (5, -20) gives -1995, whose remainder
// -995 becomes 5. Cell (0, 0) gets id 0, so a tile with id zero must still count as a tile.
int IdAt(Cell c) { return ((c.x + 100 * c.y) % 1000 + 1000) % 1000; }

TEST(TilemapLayer, WritingGrowsTheBoundsAndKeepsEveryWord) {
    // Scattered writes in every direction, so the storage is regrown on each side.
    const std::vector<Cell> cells = {{5, 5}, {6, 5}, {-3, 5}, {5, 40}, {5, -20}, {60, -20}, {-70, 41}, {0, 0}, {7, 8}};
    TilemapLayer layer("art");
    EXPECT_TRUE(layer.Bounds().IsEmpty());
    for (const Cell& c : cells) {
        layer.SetWord(c.x, c.y, Tile(IdAt(c)));
    }
    // The x values run from -70 to 60 and the y values from -20 to 41, both ends included, which
    // makes 131 columns and 62 rows.
    EXPECT_EQ(layer.Bounds(), (CellBounds{-70, -20, 131, 62}));
    int tiles = 0;
    // Scans a few cells beyond the bounds and counts what is filled, so a word copied to a wrong
    // place during growth shows up in the total.
    for (int y = -25; y <= 45; ++y) {
        for (int x = -75; x <= 65; ++x) {
            const bool listed = std::any_of(cells.begin(), cells.end(), [&](Cell c) { return c.x == x && c.y == y; });
            tiles += layer.HasTile(x, y) ? 1 : 0;
            if (listed) {
                EXPECT_EQ(layer.GetTileId(x, y), IdAt({x, y})) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(tiles, static_cast<int>(cells.size()));
    EXPECT_EQ(layer.GetWord(1000, 1000), EmptyTileWord);
}

TEST(TilemapLayer, WritingARowByRowMapFromTheBottom) {
    TilemapLayer layer;
    for (int y = 2; y <= 27; ++y) {
        for (int x = 3; x <= 28; ++x) {
            layer.SetWord(x, y, Tile(IdAt({x, y})));
        }
    }
    EXPECT_EQ(layer.Bounds(), (CellBounds{3, 2, 26, 26}));
    // MaxX and MaxY name the last cell itself, not one past it: 3 + 26 - 1 = 28.
    EXPECT_EQ(layer.Bounds().MaxX(), 28);
    EXPECT_EQ(layer.Bounds().MaxY(), 27);
    for (int y = 2; y <= 27; ++y) {
        for (int x = 3; x <= 28; ++x) {
            ASSERT_EQ(layer.GetTileId(x, y), IdAt({x, y})) << x << ", " << y;
        }
    }
}

TEST(TilemapLayer, TrimShrinksToTheUsedCells) {
    TilemapLayer layer;
    layer.SetBounds({0, 0, 10, 10});
    EXPECT_EQ(layer.UsedBounds(), (CellBounds{0, 0, 0, 0}));
    layer.SetWord(2, 3, Tile(1));
    layer.SetWord(5, 7, Tile(2));
    EXPECT_EQ(layer.Bounds(), (CellBounds{0, 0, 10, 10}));
    layer.Trim();
    // The used cells (2, 3) and (5, 7) span 5 - 2 + 1 = 4 columns and 7 - 3 + 1 = 5 rows.
    EXPECT_EQ(layer.Bounds(), (CellBounds{2, 3, 4, 5}));
    EXPECT_EQ(layer.GetTileId(2, 3), 1);
    EXPECT_EQ(layer.GetTileId(5, 7), 2);

    // A layer without tiles keeps its origin with no size.
    layer.ClearAll();
    EXPECT_EQ(layer.Bounds(), (CellBounds{2, 3, 4, 5})) << "clearing moves no bounds without auto-shrink";
    layer.Trim();
    EXPECT_EQ(layer.Bounds(), (CellBounds{2, 3, 0, 0}));
    // Growth from a layer with no size starts at the written cell; the leftover origin (2, 3) must
    // not be drawn into the new bounds.
    layer.SetWord(-1, -1, Tile(3));
    EXPECT_EQ(layer.Bounds(), (CellBounds{-1, -1, 1, 1}));
}

TEST(TilemapLayer, AutoShrinkTrimsWhenAnEdgeCellIsCleared) {
    TilemapLayer layer;
    layer.SetBounds({0, 0, 5, 5});
    layer.SetWord(1, 1, Tile(1));
    layer.SetWord(2, 2, Tile(2));
    layer.SetWord(3, 3, Tile(3));

    layer.ClearWord(3, 3);
    EXPECT_EQ(layer.Bounds(), (CellBounds{0, 0, 5, 5})) << "off by default";

    layer.SetWord(3, 3, Tile(3));
    layer.SetAutoShrink(true);
    EXPECT_EQ(layer.Bounds(), (CellBounds{0, 0, 5, 5})) << "switching on trims nothing by itself";
    layer.Trim();
    EXPECT_EQ(layer.Bounds(), (CellBounds{1, 1, 3, 3}));
    layer.ClearWord(2, 2);
    EXPECT_EQ(layer.Bounds(), (CellBounds{1, 1, 3, 3})) << "an inner cell leaves the bounds alone";
    // Storing the empty word counts as clearing, so it trims just as ClearWord would and leaves
    // the tile at (1, 1).
    layer.SetWord(3, 3, EmptyTileWord);
    EXPECT_EQ(layer.Bounds(), (CellBounds{1, 1, 1, 1}));
    layer.ClearAll();
    EXPECT_TRUE(layer.Bounds().IsEmpty());
}

TEST(TilemapLayer, SetBoundsKeepsOnlyTheWordsInside) {
    TilemapLayer layer;
    layer.SetWord(0, 0, Tile(1));
    layer.SetWord(4, 4, Tile(2));
    layer.SetBounds({2, 2, 5, 5});
    EXPECT_FALSE(layer.HasTile(0, 0));
    EXPECT_EQ(layer.GetTileId(4, 4), 2);
    // Covers (0, 0) again after the earlier cut, to show that its word was discarded and not just
    // hidden.
    layer.SetBounds({0, 0, 1, 1});
    EXPECT_FALSE(layer.HasTile(0, 0)) << "a dropped word does not come back";
    EXPECT_THROW(layer.SetBounds({0, 0, -1, 3}), std::out_of_range);
    EXPECT_THROW(layer.SetBounds({0, 0, TilemapLayer::MaxExtent + 1, 1}), std::out_of_range);
}

TEST(TilemapLayer, RefusesToGrowPastItsLimitAndChangesNothing) {
    constexpr int IntMax = std::numeric_limits<int>::max();
    constexpr int IntMin = std::numeric_limits<int>::min();
    TilemapLayer layer("big");
    layer.SetWord(IntMax, IntMax, Tile(1));
    layer.SetWord(IntMax - 3, IntMax - 2, Tile(2));
    // Origin plus width is IntMax + 1 here, so code that works with an exclusive end would
    // overflow an int.
    EXPECT_EQ(layer.Bounds(), (CellBounds{IntMax - 3, IntMax - 2, 4, 3}));
    EXPECT_EQ(layer.GetTileId(IntMax, IntMax), 1);
    EXPECT_FALSE(layer.HasTile(IntMin, IntMin));

    const auto revision = layer.Revision();
    EXPECT_THROW(layer.SetWord(IntMin, IntMax, Tile(3)), std::out_of_range);
    // Columns from IntMax - MaxExtent to IntMax number MaxExtent + 1, one too many; starting one
    // column later fits exactly and is accepted below.
    EXPECT_THROW(layer.SetWord(IntMax - TilemapLayer::MaxExtent, IntMax, Tile(3)), std::out_of_range);
    EXPECT_EQ(layer.Bounds(), (CellBounds{IntMax - 3, IntMax - 2, 4, 3}));
    EXPECT_EQ(layer.Revision(), revision);
    layer.SetWord(IntMax - TilemapLayer::MaxExtent + 1, IntMax, Tile(4));
    EXPECT_EQ(layer.Bounds().width, TilemapLayer::MaxExtent);
}

TEST(TilemapLayer, EveryChangeAndRefreshMovesTheRevision) {
    TilemapLayer layer;
    auto last = layer.Revision();
    // Moves its own mark on each call, so an expectation covers just the steps since the one
    // before.
    const auto changed = [&] {
        const bool moved = layer.Revision() > last;
        last = layer.Revision();
        return moved;
    };
    layer.SetWord(0, 0, Tile(1));
    EXPECT_TRUE(changed());
    layer.ClearWord(5, 5);
    EXPECT_FALSE(changed()) << "clearing an empty cell outside the bounds changes nothing";
    layer.ClearWord(0, 0);
    EXPECT_TRUE(changed());
    layer.Refresh();
    EXPECT_TRUE(changed());
    layer.SetTileset(std::make_shared<engine::Tileset>("t", 1, 4));
    EXPECT_TRUE(changed());
}

TEST(TilemapLayer, TileIdsAddTheTilesetOffset) {
    TilemapLayer layer("blocks", std::make_shared<engine::Tileset>("second", 41, 10));
    // The tileset's ids start at 41, which gives an offset of 40, so local id 5 reads back as 45.
    EXPECT_EQ(layer.TilesetOffset(), 40);
    layer.SetWord(2, 1, TileCodec::Encode(5, 3, true));
    EXPECT_EQ(layer.GetTileId(2, 1), 45);
    EXPECT_EQ(TileCodec::GetTileId(layer.GetWord(2, 1)), 5) << "the word keeps the local id";
    EXPECT_EQ(layer.GetTileId(0, 0), std::nullopt);

    // A word that decodes as empty is stored as the empty word.
    layer.SetWord(2, 1, 0x8000FFFFu);
    EXPECT_EQ(layer.GetWord(2, 1), EmptyTileWord);
}

TEST(Tileset, RefusesBadRanges) {
    EXPECT_THROW(engine::Tileset("a", 0, 1), std::invalid_argument);
    EXPECT_THROW(engine::Tileset("a", 1, -1), std::invalid_argument);
    // One tile more than the ids from 0 to MaxTileId can name.
    EXPECT_THROW(engine::Tileset("a", 1, TileCodec::MaxTileId + 2), std::invalid_argument);
    EXPECT_THROW(engine::Tileset("a", std::numeric_limits<int>::max(), 2), std::invalid_argument);
}

TEST(TilemapGroup, KeepsLayerOrderAndCopiesDeeply) {
    engine::TilemapGroup group;
    group.AddLayer("Background").SetWord(0, 0, Tile(1));
    group.AddLayer("Objects").SetWord(1, 1, Tile(2));
    group.AddLayer("Objects");
    ASSERT_EQ(group.LayerCount(), 3U);
    EXPECT_EQ(group.GetLayer(0).Name(), "Background");
    EXPECT_EQ(group.FindLayer("Objects"), &group.GetLayer(1)) << "the first of that name";
    EXPECT_EQ(group.FindLayer("None"), nullptr);
    EXPECT_THROW((void)group.GetLayer(3), std::out_of_range);

    engine::TilemapGroup copy = group;
    // A write to the copy must not show in the original, so the layers themselves have to be
    // duplicated, not just the list of them.
    copy.GetLayer(0).SetWord(0, 0, Tile(9));
    EXPECT_EQ(group.GetLayer(0).GetTileId(0, 0), 1);
    EXPECT_EQ(copy.GetLayer(0).GetTileId(0, 0), 9);
    EXPECT_EQ(copy.GetLayer(1).GetTileId(1, 1), 2);
}

}  // namespace
