#pragma once

#include <memory>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "gameplay/config/ILevelConfig.h"
#include "gameplay/enemies/ScriptableMonsterConfig.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace App {

// One level's data authored as an asset ("type": "LevelConfig"):
//   {"tileMap": "levels/level_01.tmj", "bgm": "Music1", "duration": 180,
//    "monsters": [{"config": "enemy_grey", "count": 6}, {"config": "enemy_red", "count": 2}]}
// The tile map path is below the asset root; bgm names a music id; duration (seconds) is above 0;
// each enemy configuration is listed once, with a count that is not negative.
class LevelConfig : public ILevelConfig, public Orvane::ConfigAsset {
public:
    static constexpr std::string_view Tag = "LevelConfig";

    struct AmountMonster {
        std::shared_ptr<const ScriptableMonsterConfig> config;
        int count = 0;
    };

    LevelConfig() = default;
    LevelConfig(std::shared_ptr<const engine::TilemapGroup> tileMap, Audio bgm, float duration,
                std::vector<AmountMonster> monsters);

    [[nodiscard]] std::shared_ptr<const engine::TilemapGroup> TileMap() const override { return _tileMap; }
    [[nodiscard]] Audio Bgm() const override { return _bgm; }
    [[nodiscard]] float Duration() const override { return _duration; }
    // Saturates at the int range rather than wrapping.
    [[nodiscard]] int TotalMonster() const override;
    [[nodiscard]] MonsterCounts Monsters() const override;
    // The serialised entries, in order.
    [[nodiscard]] const std::vector<AmountMonster>& Entries() const { return _monsters; }

    // The skins of the enemy tanks placed on a map by their anchor tiles, each once, in the order
    // first met (layers in order, cells row by row from the bottom).
    [[nodiscard]] static std::vector<MonsterSkin> MapPlacedSkins(const engine::TilemapGroup& map);

    static std::shared_ptr<Orvane::ConfigAsset> FromJson(const engine::Json& data,
                                                         Orvane::ConfigAssetDatabase& database);

private:
    std::shared_ptr<const engine::TilemapGroup> _tileMap;
    Audio _bgm = Audio::Music1;
    float _duration = 0.0f;
    std::vector<AmountMonster> _monsters;
};

}  // namespace App
