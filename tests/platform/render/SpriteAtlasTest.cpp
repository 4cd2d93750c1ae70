/*
 * Checks how sprite atlases load from JSON and PNG files, first on small ones made for the purpose
 * and then on the game's own assets. The fixture writes a two-coloured sheet into a temporary
 * folder; its tests put an atlas description beside it, load that and look at the sprites or at
 * the error message. Shared loading is tested by rewriting the same path. The last two tests read
 * the first level through TANKS_ASSET_DIR.
 */
#include "platform/render/RenderError.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/tilemap/TiledMapLoader.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace engine {
namespace {

using testing::Rgba;

class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Red fills x 0 to 15 and blue x 16 to 31. The rectangles in the tests' JSON rely on this
        // 32 x 16 size.
        testing::WritePng(_dir.Path() / "sheet.png", 32, 16, [](int x, int) {
            return x < 16 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        });
    }

    // Every call overwrites the same atlas.json, which the shared load test needs. The temporary
    // stream closes at the end of its statement, so the text is written out before the path is
    // returned.
    std::filesystem::path WriteAtlas(const std::string& json) {
        const auto path = _dir.Path() / "atlas.json";
        std::ofstream(path) << json;
        return path;
    }

    // The message of the error that loading raises ("" when it loads).
    std::string LoadError(const std::filesystem::path& path) {
        // Only RenderError is caught; another exception type escapes and fails the test. An atlas
        // that loads yields no message, so a search for the fault fails as well.
        try {
            SpriteAtlas::Load(path);
        } catch (const RenderError& e) {
            return e.what();
        }
        return {};
    }

    testing::TempDir _dir;
};

TEST_F(SpriteAtlasTest, LoadsNamedRectsWithDefaultsAndOverrides) {
    const auto atlas = SpriteAtlas::Load(WriteAtlas(R"({"image": "sheet.png", "pixelsPerUnit": 16, "sprites": [
        {"name": "red", "x": 0, "y": 0, "w": 16, "h": 16},
        {"name": "blue", "x": 16, "y": 0, "w": 16, "h": 8, "pivot": [0.5, 0], "pixelsPerUnit": 8}]})"));
    ASSERT_EQ(atlas->Sprites().size(), 2u);
    const Sprite* red = atlas->Find("red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->rect, (PixelRect{0, 0, 16, 16}));
    // Red names no pivot and gets the centre. World size is pixels over pixelsPerUnit: red gives
    // 16 / 16 = 1 each way, while blue's own value of 8 gives 16 / 8 = 2 by 8 / 8 = 1.
    EXPECT_EQ(red->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(red->WorldSize(), (Vector2{1.0f, 1.0f}));
    const Sprite* blue = atlas->Find("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->pivot, (Vector2{0.5f, 0.0f}));
    EXPECT_EQ(blue->WorldSize(), (Vector2{2.0f, 1.0f}));
    EXPECT_EQ(blue->texture, red->texture);
    EXPECT_EQ(atlas->Image()->Width(), 32);
    EXPECT_EQ(atlas->Find("green"), nullptr);
}

TEST_F(SpriteAtlasTest, BrokenAtlasesRaiseAnErrorNamingFileAndFault) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // Each fault is a part of the expected message, so rewording an error can break a case here.
    // The rectangle at x 20 ends at 20 + 16 = 36, beyond the width of 32.
    const Case cases[] = {
        {R"({"image": "sheet.png", "sprites": [)", "not valid JSON"},
        {R"([1, 2])", "top level must be an object"},
        {R"({"sprites": []})", "\"image\""},
        {R"({"image": "missing.png", "sprites": []})", "missing.png"},
        {R"({"image": "sheet.png"})", "\"sprites\" array"},
        {R"({"image": "sheet.png", "sprites": [{"x": 0, "y": 0, "w": 1, "h": 1}]})", "needs a \"name\""},
        {R"({"image": "sheet.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 16}]})", "integer \"h\""},
        {R"({"image": "sheet.png", "sprites": [{"name": "a", "x": 20, "y": 0, "w": 16, "h": 16}]})",
         "outside the 32 x 16 image"},
        {R"({"image": "sheet.png", "sprites": [{"name": "a", "x": -1, "y": 0, "w": 1, "h": 1}]})", "out of range"},
        {R"({"image": "sheet.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 0, "h": 1}]})", "is empty"},
        {R"({"image": "sheet.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 1, "h": 1},
                                               {"name": "a", "x": 1, "y": 0, "w": 1, "h": 1}]})",
         "appears twice"},
        {R"({"image": "sheet.png", "pixelsPerUnit": 0, "sprites": []})", "positive \"pixelsPerUnit\""},
        {R"({"image": "sheet.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 1, "h": 1, "pivot": 3}]})", "[x, y]"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(WriteAtlas(c.json));
        EXPECT_NE(error.find("atlas.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << "expected '" << c.fault << "' in: " << error;
    }
}

TEST_F(SpriteAtlasTest, MissingFilesAreErrorsNotCrashes) {
    {
        const std::string error = LoadError(_dir.Path() / "nothing.json");
        EXPECT_NE(error.find("nothing.json"), std::string::npos);
        EXPECT_NE(error.find("file not found"), std::string::npos);
    }
    // An image that is not a PNG at all.
    std::ofstream(_dir.Path() / "fake.png") << "not an image";
    // This image exists but can't be decoded, unlike the missing one above; the message must still
    // name it.
    const std::string error = LoadError(WriteAtlas(R"({"image": "fake.png", "sprites": []})"));
    EXPECT_NE(error.find("fake.png"), std::string::npos) << error;
    EXPECT_THROW(Texture::Load(_dir.Path() / "fake.png"), RenderError);
}

TEST_F(SpriteAtlasTest, SharedLoadReadsAFileOnceUntilItChanges) {
    const std::string json =
        R"({"image": "sheet.png", "sprites": [{"name": "red", "x": 0, "y": 0, "w": 16, "h": 16}]})";
    const auto path = WriteAtlas(json);
    const auto first = SpriteAtlas::LoadShared(path);
    // The same file by another spelling of its path is the same atlas and image.
    EXPECT_EQ(SpriteAtlas::LoadShared(_dir.Path() / "." / "atlas.json"), first);

    // The new text is two characters longer, so the change shows in the file's size even if both
    // writes get the same timestamp.
    WriteAtlas(R"({"image": "sheet.png", "sprites": [{"name": "blue", "x": 16, "y": 0, "w": 16, "h": 16}]})");
    const auto rewritten = SpriteAtlas::LoadShared(path);
    EXPECT_NE(rewritten, first);
    EXPECT_NE(rewritten->Find("blue"), nullptr);

    // A broken file throws every time and keeps nothing.
    WriteAtlas(R"({"image": "sheet.png", "sprites": [)");
    // The second call shows that a failure is not remembered as a result, and that the last good
    // atlas for this path is not handed out instead.
    EXPECT_THROW(SpriteAtlas::LoadShared(path), RenderError);
    EXPECT_THROW(SpriteAtlas::LoadShared(path), RenderError);
    EXPECT_THROW(SpriteAtlas::LoadShared(_dir.Path() / "missing.json"), RenderError);
}

TEST(ShippedAtlasTest, TileAtlasHasASpriteForEveryTileOfTheFirstLevel) {
    const auto atlas = SpriteAtlas::Load(std::filesystem::path(TANKS_ASSET_DIR) / "sprites" / "tiles.json");
    const TilemapGroup map =
        TiledMapLoader::LoadFile(std::filesystem::path(TANKS_ASSET_DIR) / "levels" / "level_01.tmj");
    // Sprites are looked up by the decimal tile id, so tile 180 needs a sprite named "180". Cells
    // without an id are skipped. The set keeps each id once and sorted, so the message reports the
    // lowest.
    std::set<int> missing;
    for (const auto& layer : map.Layers()) {
        const CellBounds b = layer->Bounds();
        for (int y = b.MinY(); y <= b.MaxY(); ++y)
            for (int x = b.MinX(); x <= b.MaxX(); ++x)
                if (auto id = layer->GetTileId(x, y); id && atlas->Find(std::to_string(*id)) == nullptr)
                    missing.insert(*id);
    }
    EXPECT_TRUE(missing.empty()) << "first missing id: " << (missing.empty() ? -1 : *missing.begin());
    EXPECT_NE(SpriteAtlas::Load(std::filesystem::path(TANKS_ASSET_DIR) / "sprites" / "units.json")->Find("bullet"),
              nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The first level is authored in Tiled (rows top-down); after loading, row 0 is the bottom.
TEST(FirstLevelTest, BaseAndHeroStartSitAtTheBottomAndSpawnPointsAreFree) {
    const TilemapGroup map =
        TiledMapLoader::LoadFile(std::filesystem::path(TANKS_ASSET_DIR) / "levels" / "level_01.tmj");
    const TilemapLayer* blocks = map.FindLayer("Blocks");
    ASSERT_NE(blocks, nullptr);
    EXPECT_EQ(blocks->Bounds(), (CellBounds{0, 0, 26, 26}));
    // The base spans x 11 to 14 and y 0 to 3, so (14, 3) is its upper-right cell, and columns 10
    // and 15 below lie on either side of it.
    EXPECT_EQ(blocks->GetTileId(11, 0), 180);  // base anchor, lower-left of its 4 x 4 cells
    EXPECT_EQ(blocks->GetTileId(14, 3), 123);
    EXPECT_EQ(blocks->GetTileId(8, 0), 220);  // hero start anchor
    EXPECT_EQ(blocks->GetTileId(9, 1), 201);
    for (int x : {10, 15}) {
        // The base builds its own wall beside itself, so the map leaves those cells free.
        EXPECT_FALSE(blocks->HasTile(x, 2)) << "wall cell beside the base at x " << x;
    }
    // Three 2 x 2 spawn areas lie in the top two of the 26 rows: left corner, middle and right
    // corner.
    for (int y : {24, 25})
        for (int x : {0, 1, 12, 13, 24, 25})
            for (const auto& layer : map.Layers()) {
                // Ground tiles are allowed at a spawn point; the other layers must leave it free.
                if (layer->Name() == "Ground") continue;
                EXPECT_FALSE(layer->HasTile(x, y)) << "enemy spawn cell " << x << "," << y << " in " << layer->Name();
            }
}

}  // namespace
}  // namespace engine
