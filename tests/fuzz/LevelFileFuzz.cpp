// Fuzz target: one text as a level's map file. The loader refuses a bad map with a message naming
// the file; a map it accepts is checked the way the game checks a level before play.

#include <cstdint>
#include <memory>
#include <string_view>

#include "game/LevelCheck.h"
#include "gameplay/config/ILevelConfig.h"
#include "platform/tilemap/TiledMapLoader.h"

namespace {

// A level of nothing but its map: the check reads no more.
class MapLevel final : public App::ILevelConfig {
public:
    explicit MapLevel(std::shared_ptr<const engine::TilemapGroup> map) : _map(std::move(map)) {}
    std::shared_ptr<const engine::TilemapGroup> TileMap() const override { return _map; }
    App::Audio Bgm() const override { return App::Audio::Music1; }
    float Duration() const override { return 60.0f; }
    int TotalMonster() const override { return 0; }
    App::MonsterCounts Monsters() const override { return {}; }

private:
    std::shared_ptr<const engine::TilemapGroup> _map;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    try {
        const MapLevel level(std::make_shared<engine::TilemapGroup>(engine::TiledMapLoader::Parse(text, "fuzz.tmj")));
        (void)App::LevelCheck::Problems(level);
    } catch (const engine::TiledMapError&) {
        // A refused map: the expected answer to most inputs.
    }
    return 0;
}
