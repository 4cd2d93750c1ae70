/*
 * Loads the gameplay configuration through GameplayConfigLoader and checks its block and water
 * skins. The first test reads the shipped folder, which must load without a problem. The second
 * gives the loader a temporary copy of that folder with one file swapped, while the asset root
 * stays the real one, and expects the fault to come back as a ConfigProblem with file, field and
 * message. ShippedWith makes those copies, one folder per case name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gameplay/config/GameplayConfigLoader.h"
#include "gameplay/enemies/strategies/BehaviorStrategies.h"
#include "gameplay/world/BlockSkinConfig.h"
#include "platform/core/Console.h"

namespace {

using namespace App;
namespace fs = std::filesystem;

class BlockSkinConfigTest : public testing::Test {
protected:
    // The strategies are registered before a loader reads the catalogue.
    void SetUp() override { BehaviorStrategies::RegisterAll(); }
};

TEST_F(BlockSkinConfigTest, ShippedCatalogueDrawsEveryBlockTileAndTheMapsWater) {
    engine::ConsoleCapture console;
    GameplayConfigLoader loader{fs::path(TANKS_ASSET_DIR)};
    const auto& result = loader.Load();
    std::string problems;
    for (const ConfigProblem& problem : result.problems) {
        problems += problem.ToString() + "\n";
    }
    // Stops here on failure because the lines below dereference result.assets; the gathered text
    // shows every problem at once.
    ASSERT_TRUE(result.Ok()) << problems;
    ASSERT_NE(result.assets->BlockSkins(), nullptr);
    // Walks the required tiles, not the sprites, so a tile absent from the catalogue fails under
    // its own name. An entry with an empty sprite name counts as absent.
    for (TileType tile : BlockSkinConfig::RequiredTiles()) {
        bool found = false;
        for (const auto& entry : result.assets->BlockSkins()->Sprites()) {
            found = found || (entry.type == tile && !entry.sprite.name.empty());
        }
        EXPECT_TRUE(found) << ToString(tile);
    }
    ASSERT_EQ(result.assets->WaterSkins().size(), 1u);
    EXPECT_EQ(result.assets->WaterSkins()[0].Skin, Water::WaterSkin::Skin365);
}

// The shipped folder with one file replaced.
fs::path ShippedWith(const std::string& name, const std::string& file, const std::string& text) {
    const fs::path folder = fs::temp_directory_path() / ("hero_block_skins_" + name);
    // A folder left by an earlier run would make fs::copy fail on files that already exist.
    fs::remove_all(folder);
    fs::copy(fs::path(TANKS_ASSET_DIR) / "config" / "gameplay", folder);
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // loader opens it.
    std::ofstream(folder / file) << text;
    return folder;
}

TEST_F(BlockSkinConfigTest, FaultsAreReportedWithTheirFileAndMember) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* field;
        const char* message;
    };
    const std::string tiles = R"("tiles": ["Blank", "SoftBlock_60"], "sprites": ["19", "60"])";
    const Case cases[] = {
        {"missing_tile", "block_skins.json", R"({"type": "BlockSkinConfig", "atlas": "sprites/tiles.json",
            "tiles": ["Blank"], "sprites": ["19"]})",
         "tiles", "no sprite for the block tile SoftBlock_40"},
        {"unequal_lists", "block_skins.json", R"({"type": "BlockSkinConfig", "atlas": "sprites/tiles.json",
            "tiles": ["Blank", "SoftBlock_60"], "sprites": ["19"]})",
         "sprites", "1 sprites for 2 tiles"},
        {"repeated_tile", "block_skins.json", R"({"type": "BlockSkinConfig", "atlas": "sprites/tiles.json",
            "tiles": ["Blank", "Blank"], "sprites": ["19", "19"]})",
         "tiles[1]", "listed twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ConsoleCapture console;
        GameplayConfigLoader loader(fs::path(TANKS_ASSET_DIR), ShippedWith(c.name, c.file, c.text));
        const auto& result = loader.Load();
        ASSERT_FALSE(result.Ok());
        bool found = false;
        for (const ConfigProblem& problem : result.problems) {
            // Only the file name is compared, so the folder in the reported path does not matter,
            // and the message may hold more than the expected part. For a repeated tile the field
            // carries the zero-based index of the repeat: the second Blank is tiles[1].
            found = found || (fs::path(problem.file).filename() == c.file && problem.field == c.field &&
                              problem.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << result.problems.front().ToString();
    }

    engine::ConsoleCapture console;
    const fs::path folder = ShippedWith(
        "no_water", "anim_water_365.json",
        R"({"type": "SpriteAnimatorConfig", "duration": 1.0, "atlas": "sprites/tiles.json", "sprites": ["365"]})");
    std::string catalog;
    {
        // The reader's scope ends before the same file is opened again for writing.
        std::ifstream in(folder / "gameplay.json");
        catalog.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string from = "\"Skin365\"";
    // Needs the quoted name in the shipped catalogue: find would otherwise return npos and replace
    // would throw. Only the first occurrence changes.
    catalog.replace(catalog.find(from), from.size(), "\"Skin63\"");
    std::ofstream(folder / "gameplay.json") << catalog;
    GameplayConfigLoader loader(fs::path(TANKS_ASSET_DIR), folder);
    const auto& result = loader.Load();
    // Exactly one problem, so the swapped animation file must load without adding its own.
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems.front().field, "waterSkins");
}

}  // namespace
