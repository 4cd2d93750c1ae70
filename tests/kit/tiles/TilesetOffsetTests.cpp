/*
 * Loads a TilesetOffset from a JSON file through ConfigAssetDatabase and checks which entries
 * survive and how offsets are looked up by tileset name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/config/ConfigAssetDatabase.h"
#include "kit/tiles/TilesetOffset.h"
#include "platform/core/Console.h"
#include "platform/tilemap/Tileset.h"
#include "support/TempPath.h"

using Orvane::TilesetOffset;

namespace {

TEST(TilesetOffsetTest, LoadsAsAConfigurationAssetAndReportsBadEntries) {
    const auto folder = testsupport::UniqueTempPath("tileset-offset");
    std::filesystem::create_directories(folder);
    // Of the five entries, the one with a numeric name and the one whose offset is past the 32-bit
    // int range are dropped. Three stay, including the second "props".
    std::ofstream(folder / "offsets.json") << R"({"type": "TilesetOffset", "_data": [
        {"tileset": "terrain", "offset": 0}, {"tileset": "props", "offset": 40}, {"tileset": 5}, {"tileset": "far", "offset": 4000000000},
        {"tileset": "props", "offset": 80}]})";

    TilesetOffset::RegisterAssetType();
    engine::ConsoleCapture console;
    Orvane::ConfigAssetDatabase database(folder);
    const auto offsets = database.Load<TilesetOffset>("offsets");
    // Cleaning up comes before the assertion, because a failed ASSERT_NE returns from the test at
    // once.
    std::filesystem::remove_all(folder);
    ASSERT_NE(offsets, nullptr);
    EXPECT_EQ(offsets->Entries().size(), 3u);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "each _data entry needs a string tileset and an int offset"));

    const engine::Tileset props("props", 41, 10);
    const engine::Tileset terrain("terrain", 1, 40);
    EXPECT_EQ(offsets->GetOffset(&props), 40);  // the first entry naming it
    EXPECT_EQ(offsets->GetOffset(&terrain), 0);
    // Zero is also terrain's real offset, so the error line is what tells a miss apart.
    console.Clear();
    EXPECT_EQ(offsets->GetOffset(nullptr), 0);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Tileset has no offset entry"));
}

}  // namespace
