// Fuzz target: one text as a level's map file. The loader refuses a bad map with a message naming
// the file; a map it accepts is checked the way the game checks a level before play.

#include <cstdint>
#include <memory>
#include <string_view>

#include "game/LevelCheck.h"
#include "gameplay/config/LevelConfig.h"
#include "platform/tilemap/TiledMapLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    try {
        auto map = std::make_shared<engine::TilemapGroup>(engine::TiledMapLoader::Parse(text, "fuzz.tmj"));
        const App::LevelConfig level(map, App::Audio::Music1, 60.0f, {});
        (void)App::LevelCheck::Problems(level);
    } catch (const engine::TiledMapError&) {
        // A refused map: the expected answer to most inputs.
    }
    return 0;
}
