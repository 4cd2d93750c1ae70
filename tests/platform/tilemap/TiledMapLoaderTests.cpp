/*
 * Feeds Tiled maps in JSON form to TiledMapLoader and checks the layers, tile words, tilesets and
 * properties that come out, or the error that refuses the map. Most tests start from the small
 * valid map, change one thing and parse the dumped text, so a result can be traced to that change.
 * Two conversions run through the expectations: Tiled counts rows from the top while loaded layers
 * count them from the bottom, and global tile ids become ids local to a tileset. Tests that need
 * real files write them to a folder of their own process.
 */
#include "platform/core/Json.h"
#include "platform/tilemap/TileCodec.h"
#include "platform/tilemap/TiledMapLoader.h"
#include "platform/tilemap/Tileset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

namespace {

using engine::TileCodec;
using engine::TiledMapError;
using engine::TiledMapLoader;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Tiled keeps its horizontal, vertical and diagonal flip flags in the top bits of a global tile
// id, above the id itself. Tile 7 with H and D is 0xA0000007.
constexpr std::uint32_t H = 0x80000000u;
constexpr std::uint32_t V = 0x40000000u;
constexpr std::uint32_t D = 0x20000000u;

// A valid 3 x 2 map: one tileset of 10 tiles from id 1, one layer "Ground" holding ids 1 to 6.
Json SmallMap() {
    // Parsed anew on each call, so a caller may edit its copy without touching another case.
    return Json::parse(R"({
        "type": "map", "orientation": "orthogonal", "infinite": false, "width": 3, "height": 2,
        "tilesets": [{"firstgid": 1, "name": "tiles", "tilecount": 10}],
        "layers": [{"type": "tilelayer", "name": "Ground", "width": 3, "height": 2, "data": [1, 2, 3, 4, 5, 6]}]
    })");
}

// Gives each test an empty place for map files. The process id keeps test processes that run side
// by side apart, and the folder is deleted after each test.
class TiledMapLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("tilemap_tests_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path path = _dir / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. Binary mode keeps the byte count exact, which the size
        // limit test relies on.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path _dir;
};

TEST_F(TiledMapLoaderTest, FlipsRowsSoTiledsBottomRowBecomesRowZero) {
    Json text = SmallMap();
    // Brackets and escaped quotes inside texts do not count as nesting.
    const std::string name = std::string(40, '[') + "\"" + std::string(40, '{');
    text["layers"][0]["name"] = name;
    const engine::TilemapGroup map = TiledMapLoader::Parse(text.dump(), "small.tmj");
    ASSERT_EQ(map.LayerCount(), 1U);
    EXPECT_EQ(map.GetLayer(0).Name(), name);
    const engine::TilemapLayer& layer = map.GetLayer(0);
    EXPECT_EQ(layer.Bounds(), (engine::CellBounds{0, 0, 3, 2}));
    // Tiled's rows, top-down: [1 2 3] [4 5 6]; tile id = global id - 1 with one tileset from 1.
    const std::array<std::array<int, 3>, 2> expectedByRow = {{{3, 4, 5}, {0, 1, 2}}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(layer.GetTileId(x, y), expectedByRow[y][x]) << x << ", " << y;
        }
    }
    EXPECT_EQ(map.Name(), "small.tmj");
}

// The picture transform of a tile as a 2 x 2 integer matrix on (x right, y down) coordinates.
using Matrix = std::array<int, 4>;
// Multiplies row by column for use on column vectors, so b acts first and a second. MirrorX times
// SwapXY gives {0, -1, 1, 0}, which is QuarterClockwise; this is why D with H comes out as a plain
// quarter turn.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    return {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3]};
}
constexpr Matrix Identity{1, 0, 0, 1};
constexpr Matrix MirrorX{-1, 0, 0, 1};
constexpr Matrix MirrorY{1, 0, 0, -1};
constexpr Matrix SwapXY{0, 1, 1, 0};
constexpr Matrix QuarterClockwise{0, -1, 1, 0};  // right (1, 0) goes to down (0, 1)

// Compares pictures instead of flags, because the two sides build the diagonal case differently. D
// alone is an axis swap, which equals a quarter turn followed by a horizontal mirror, so it must
// load as rotate90 with flipX. The eight combinations of our flags give eight different matrices,
// so an equal matrix settles all three flags.
TEST_F(TiledMapLoaderTest, MapsTiledFlipsOntoTheSamePicture) {
    for (std::uint32_t flags = 0; flags < 8; ++flags) {
        const bool h = (flags & 1) != 0;
        const bool v = (flags & 2) != 0;
        const bool d = (flags & 4) != 0;
        Json map = SmallMap();
        // The first entry is Tiled's top-left cell; with two rows it is read back at (0, 1).
        // Global id 7 becomes tile 6 once the flags are stripped.
        map["layers"][0]["data"][0] = 7u | (h ? H : 0u) | (v ? V : 0u) | (d ? D : 0u);
        const engine::TileFields word =
            TileCodec::Decode(TiledMapLoader::Parse(map.dump(), "flips.tmj").GetLayer(0).GetWord(0, 1));
        EXPECT_EQ(word.tileId, 6);
        // Tiled swaps axes first, then mirrors horizontally, then vertically; we turn, then mirror.
        const Matrix tiled = Multiply(v ? MirrorY : Identity, Multiply(h ? MirrorX : Identity, d ? SwapXY : Identity));
        const Matrix ours =
            Multiply(word.flipY ? MirrorY : Identity,
                     Multiply(word.flipX ? MirrorX : Identity, word.rotate90 ? QuarterClockwise : Identity));
        EXPECT_EQ(ours, tiled) << "h " << h << " v " << v << " d " << d;
    }
    // Tiled's rotate buttons, as our words carry them.
    const struct {
        const char* name;
        std::uint32_t tiled;
        bool flipX, flipY, rotate90;
    } rotations[] = {{"quarter clockwise", D | H, false, false, true},
                     {"half turn", H | V, true, true, false},
                     {"quarter anticlockwise", D | V, true, true, true}};
    for (const auto& r : rotations) {
        Json map = SmallMap();
        map["layers"][0]["data"][0] = 1u | r.tiled;
        const auto fields = TileCodec::Decode(TiledMapLoader::Parse(map.dump(), "r.tmj").GetLayer(0).GetWord(0, 1));
        EXPECT_EQ(fields, (engine::TileFields{.tileId = 0, .flipX = r.flipX, .flipY = r.flipY, .rotate90 = r.rotate90}))
            << r.name;
    }
}

TEST_F(TiledMapLoaderTest, LayersKeepTheirTilesetNameOrderAndProperties) {
    Json map = SmallMap();
    // The tileset with the higher ids is listed first, so a tileset has to be found by its id
    // range and not by its place in the list. The ranges are 1 to 40 and 41 to 50.
    map["tilesets"] = Json::parse(R"([{"firstgid": 41, "name": "second", "tilecount": 10},
                                      {"firstgid": 1, "name": "first", "tilecount": 40}])");
    // Ids 40 and 50 are the last of their ranges, which catches a range check that is off by one.
    // The object layer sits between tile layers to show that skipping it does not disturb their
    // order.
    map["layers"] = Json::parse(R"([
        {"type": "tilelayer", "name": "Art", "width": 3, "height": 2, "data": [1, 40, 0, 0, 0, 0]},
        {"type": "objectgroup", "name": "Notes", "objects": []},
        {"type": "tilelayer", "name": "Things", "width": 3, "height": 2, "data": [0, 0, 0, 46, 0, 50],
         "properties": [{"name": "z", "type": "int", "value": 2}, {"name": "role", "value": "blocks"}]},
        {"type": "tilelayer", "name": "Empty", "width": 3, "height": 2, "data": [0, 0, 0, 0, 0, 0]}])");
    map["properties"] = Json::parse(R"([{"name": "music", "type": "int", "value": 101}])");
    const engine::TilemapGroup group = TiledMapLoader::Parse(map.dump(), "offsets.tmj");

    ASSERT_EQ(group.LayerCount(), 3U) << "the object layer is skipped";
    const auto& art = group.GetLayer(0);
    const auto& things = group.GetLayer(1);
    const auto& empty = group.GetLayer(2);
    EXPECT_EQ(art.Name(), "Art");
    EXPECT_EQ(things.Name(), "Things");
    EXPECT_EQ(empty.Name(), "Empty");

    EXPECT_EQ(art.GetTileset()->Name(), "first");
    EXPECT_EQ(art.GetTileId(0, 1), 0);
    EXPECT_EQ(art.GetTileId(1, 1), 39);
    EXPECT_EQ(things.GetTileset()->Name(), "second");
    // The offset is firstgid - 1. Global id 46 is stored as local id 5, and GetTileId adds the 40
    // back to give 45.
    EXPECT_EQ(things.TilesetOffset(), 40);
    EXPECT_EQ(TileCodec::GetTileId(things.GetWord(0, 0)), 5) << "words hold the local id";
    EXPECT_EQ(things.GetTileId(0, 0), 45);
    EXPECT_EQ(things.GetTileId(2, 0), 49);
    EXPECT_EQ(empty.GetTileset(), group.Tilesets().front()) << "a layer without tiles takes the first tileset";
    EXPECT_EQ(empty.Bounds(), (engine::CellBounds{0, 0, 3, 2}));

    // Checked before use, since a null result would be dereferenced on the next line.
    ASSERT_NE(things.FindProperty("z"), nullptr);
    EXPECT_EQ(things.FindProperty("z")->type, "int");
    EXPECT_EQ(things.FindProperty("z")->value, "2");
    EXPECT_EQ(things.FindProperty("role")->type, "string");
    // Values are kept as JSON text, so a string keeps its quotes while the number 2 is just 2. A
    // property that names no type counts as a string.
    EXPECT_EQ(things.FindProperty("role")->value, "\"blocks\"");
    ASSERT_NE(group.FindProperty("music"), nullptr);
    EXPECT_EQ(group.FindProperty("music")->value, "101");
}

TEST_F(TiledMapLoaderTest, LoadsTheSampleLevel) {
    const fs::path path = fs::path(TANKS_SOURCE_DIR) / "tests/fixtures/tilemap/sample_level.tmj";
    const engine::TilemapGroup group = TiledMapLoader::LoadFile(path);
    // Has to stop the test on a mismatch, because layer 2 is fetched by index below.
    ASSERT_EQ(group.LayerCount(), 3U);
    EXPECT_EQ(group.GetLayer(0).Name(), "Background");
    const engine::TilemapLayer* objects = group.FindLayer("Objects");
    ASSERT_NE(objects, nullptr);
    // Compares addresses: the lookup must return the group's own layer and not another one with
    // the same name.
    EXPECT_EQ(group.FindLayer("Foreground"), &group.GetLayer(2));
    for (const auto& layer : group.Layers()) {
        EXPECT_EQ(layer->Bounds(), (engine::CellBounds{0, 0, 26, 26})) << layer->Name();
    }
    // Anchors sit in the lower-left cell of their things: the hero's start, the base and a tank.
    EXPECT_EQ(objects->GetTileId(8, 0), 220);
    EXPECT_EQ(objects->GetTileId(9, 1), 201);
    EXPECT_EQ(objects->GetTileId(11, 0), 180);
    EXPECT_EQ(objects->GetTileId(14, 3), 123);
    EXPECT_EQ(objects->GetTileId(0, 24), 300);
    EXPECT_EQ(objects->GetTileId(0, 25), 280);
}

// One map that must be refused. A row sets either change or text and leaves the other null. The
// text is only pointed to, so whatever owns it must outlive the table.
struct BrokenCase {
    const char* name;
    std::function<void(Json&)> change;  // applied to SmallMap(), unless text is set
    const char* text;
    const char* expected;  // part of the message
};

TEST_F(TiledMapLoaderTest, RefusesBrokenMapsNamingTheFileAndTheFault) {
    // The return type is spelled out because a deduced one would return a copy, and the edits
    // would then miss the map.
    const auto layer = [](Json& map) -> Json& { return map["layers"][0]; };
    // Named rather than built in the table, since its row keeps only a pointer into this string.
    const auto deep = std::string(100000, '[') + std::string(100000, ']');
    // Many values sit just past a limit. Width 18446744073709551615 is the largest unsigned 64-bit
    // number and would turn into -1 if read as signed. Id 4294967296 is one more than 32 bits hold
    // and would wrap to 0, an empty cell. Id 11 follows the last tile of the only tileset.
    // Messages name cells in Tiled's own top-down order: data[4] in a map 3 wide is column 4 % 3 =
    // 1, row 4 / 3 = 1.
    const BrokenCase cases[] = {
        {"empty", nullptr, "", "is not valid JSON"},
        {"truncated", nullptr, R"({"width": 3, "height)", "is not valid JSON"},
        {"deep", nullptr, deep.c_str(), "nests arrays and objects more than 64 levels deep"},
        {"array", nullptr, "[1, 2]", "must hold a JSON object (a Tiled map), not an array"},
        {"not_a_map", [](Json& m) { m["type"] = "tileset"; }, nullptr, "expected \"map\""},
        {"no_width", [](Json& m) { m.erase("width"); }, nullptr, "the map has no \"width\" field"},
        {"negative_height", [](Json& m) { m["height"] = -2; }, nullptr, "\"height\" is -2, outside 1 to 1024"},
        {"zero_width", [](Json& m) { m["width"] = 0; }, nullptr, "\"width\" is 0, outside 1 to 1024"},
        {"huge_width", [](Json& m) { m["width"] = 5000; }, nullptr, "capped at 1024 x 1024 cells"},
        {"enormous_width", [](Json& m) { m["width"] = 18446744073709551615u; }, nullptr,
         "is 18446744073709551615, outside 1 to 1024"},
        {"text_width", [](Json& m) { m["width"] = "3"; }, nullptr, "\"width\" must be an integer, not the text \"3\""},
        {"fraction_width", [](Json& m) { m["width"] = 2.5; }, nullptr, "\"width\" must be an integer, not 2.5"},
        {"no_orientation", [](Json& m) { m.erase("orientation"); }, nullptr, "no \"orientation\" field"},
        {"isometric", [](Json& m) { m["orientation"] = "isometric"; }, nullptr,
         "orientation \"isometric\" is not supported"},
        {"infinite", [](Json& m) { m["infinite"] = true; }, nullptr, "infinite maps are not supported"},
        {"chunks", [&](Json& m) { layer(m)["chunks"] = Json::array(); }, nullptr, "stored in chunks"},
        {"base64",
         [&](Json& m) {
             layer(m)["encoding"] = "base64";
             // The data is a text here too, as in the data_text case, but the message must name
             // the encoding, so the encoding has to be looked at before the type of the data.
             layer(m)["data"] = "AQAAAA==";
         },
         nullptr,
         "layer 0 ('Ground'): encoding 'base64' is not supported; save the map with the tile layer format 'CSV'"},
        {"zlib", [&](Json& m) { layer(m)["compression"] = "zlib"; }, nullptr, "compressed layer data"},
        {"data_text", [&](Json& m) { layer(m)["data"] = "1,2,3"; }, nullptr, "\"data\" must be an array of tile ids"},
        {"short_data", [&](Json& m) { layer(m)["data"].erase(5); }, nullptr,
         "\"data\" has 5 entries, expected 6 (3 x 2)"},
        {"no_data", [&](Json& m) { layer(m).erase("data"); }, nullptr, "layer 0 ('Ground') has no \"data\" field"},
        {"layer_size", [&](Json& m) { layer(m)["width"] = 2; }, nullptr, "is 2 x 2 cells but the map is 3 x 2"},
        {"negative_id", [&](Json& m) { layer(m)["data"][4] = -1; }, nullptr, "data[4] (Tiled cell (1, 1)) is -1"},
        {"fraction_id", [&](Json& m) { layer(m)["data"][0] = 1.5; }, nullptr, "data[0] (Tiled cell (0, 0)) is 1.5"},
        {"huge_id", [&](Json& m) { layer(m)["data"][0] = 4294967296; }, nullptr, "not a tile id from 0 to 4294967295"},
        {"id_past_tilesets", [&](Json& m) { layer(m)["data"][2] = 11; }, nullptr,
         "Tiled cell (2, 0) holds tile id 11, which no tileset covers"},
        {"hexagonal_flag", [&](Json& m) { layer(m)["data"][1] = 0x10000002u; }, nullptr, "hexagonal 120-degree"},
        {"external_tileset",
         [](Json& m) {
             m["tilesets"][0] = Json{{"firstgid", 1}, {"source", "tiles.tsx"}};
         },
         nullptr, "external tileset file \"tiles.tsx\""},
        {"firstgid_zero", [](Json& m) { m["tilesets"][0]["firstgid"] = 0; }, nullptr, "\"firstgid\" is 0"},
        {"no_tilecount", [](Json& m) { m["tilesets"][0].erase("tilecount"); }, nullptr, "no \"tilecount\" field"},
        {"overlapping_tilesets",
         [](Json& m) {
             // Ids 5 to 7 would belong to both tilesets.
             m["tilesets"].push_back(Json{{"firstgid", 5}, {"name", "more"}, {"tilecount", 3}});
         },
         nullptr, "tilesets 'tiles' (ids 1 to 10) and 'more' (from id 5) overlap"},
        {"mixed_tilesets",
         [&](Json& m) {
             // Starts right after id 10, so the two ranges touch without overlapping and the
             // tilesets themselves are valid.
             m["tilesets"].push_back(Json{{"firstgid", 11}, {"name", "more"}, {"tilecount", 3}});
             // Id 12 lies in 'more' while the other five cells use 'tiles'. Entry 3 is the first
             // cell of Tiled's second row.
             layer(m)["data"][3] = 12;
         },
         nullptr, "mixes tiles of tilesets 'tiles' and 'more' (at Tiled cell (0, 1))"},
        {"no_layers", [](Json& m) { m.erase("layers"); }, nullptr, "no \"layers\" field"},
        {"layers_object", [](Json& m) { m["layers"] = Json::object(); }, nullptr, "\"layers\" must be an array"},
        {"only_objects", [](Json& m) { m["layers"] = Json::parse(R"([{"type": "objectgroup"}])"); }, nullptr,
         "the map has no tile layer"},
        {"group_layer",
         [](Json& m) {
             // Added behind the valid tile layer, so the message must count it as layer 1.
             m["layers"].push_back(Json{{"type", "group"}, {"layers", Json::array()}});
         },
         nullptr, "layer 1 is a group layer"},
        {"unknown_layer",
         [](Json& m) {
             m["layers"].push_back(Json{{"type", "mystery"}});
         },
         nullptr, "layer 1 has the unknown type \"mystery\""},
        {"untyped_layer", [&](Json& m) { layer(m).erase("type"); }, nullptr, "layer 0 has no \"type\" field"},
        {"too_many_layers",
         [](Json& m) {
             // With the layer already there this makes 65, one over the limit.
             for (int i = 0; i < 64; ++i) {
                 m["layers"].push_back(m["layers"][0]);
             }
         },
         nullptr, "more than 64 tile layers"},
        {"properties_object", [&](Json& m) { layer(m)["properties"] = Json::object(); }, nullptr,
         "layer 0 ('Ground'): \"properties\" must be an array"},
        {"property_without_value", [](Json& m) { m["properties"] = Json::parse(R"([{"name": "a"}])"); }, nullptr,
         "the map: property 0 has no \"value\" field"},
        {"property_of_wrong_type",
         [&](Json& m) { layer(m)["properties"] = Json::parse(R"([{"name": "z", "type": "int", "value": "two"}])"); },
         nullptr, "property 0 ('z'): the value the text \"two\" is not of its type \"int\""},
    };
    for (const BrokenCase& c : cases) {
        // Building a string from a null pointer is undefined, so rows without a text start from an
        // empty one.
        std::string text = c.text ? std::string(c.text) : std::string();
        if (c.change) {
            Json map = SmallMap();
            c.change(map);
            text = map.dump();
        }
        const fs::path path = Write(std::string(c.name) + ".tmj", text);
        try {
            (void)TiledMapLoader::LoadFile(path);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": loaded without an error";
        } catch (const TiledMapError& e) {
            std::cout << "  " << c.name << ": " << e.what() << '\n';
            EXPECT_EQ(e.File(), path.string()) << c.name;
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the path.
            EXPECT_EQ(std::string(e.what()).rfind(path.string() + ": ", 0), 0U) << c.name << ": " << e.what();
            EXPECT_NE(e.Reason().find(c.expected), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST_F(TiledMapLoaderTest, RefusesMissingFoldersAndOversizedFiles) {
    const fs::path missing = _dir / "missing.tmj";
    // The inner handler checks the wording and then rethrows, so that the outer macro still sees
    // the exception and can check its type.
    EXPECT_THROW(
        {
            try {
                (void)TiledMapLoader::LoadFile(missing);
            } catch (const TiledMapError& e) {
                EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot open the file (missing or unreadable)");
                throw;
            }
        },
        TiledMapError);
    // The path exists but is a folder, which must be refused with the same error type as a missing
    // file.
    EXPECT_THROW((void)TiledMapLoader::LoadFile(_dir), TiledMapError);

    // One byte over the limit. Spaces alone are not valid JSON either, so the message is checked
    // to make sure that the size was the reason.
    const fs::path big = Write("big.tmj", std::string(TiledMapLoader::MaxFileBytes + 1, ' '));
    try {
        (void)TiledMapLoader::LoadFile(big);
        ADD_FAILURE() << "an oversized file loaded";
    } catch (const TiledMapError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 16 MiB"), std::string::npos) << e.what();
    }
}

}  // namespace
