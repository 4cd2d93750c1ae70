/*
 * Holds one level's map, music, duration and enemy list, and reads them from JSON. While reading,
 * it records each enemy skin the level depends on, whether drawn on the map or listed, for the
 * loader to check against the catalogue. It also drops repeated enemy entries, since Monsters()
 * builds a dictionary keyed by configuration and cannot hold two.
 */
#include "gameplay/config/LevelConfig.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "gameplay/config/ConfigReader.h"
#include "gameplay/world/TileType.h"
#include "platform/core/Json.h"
#include "platform/tilemap/TilemapGroup.h"

namespace App {

LevelConfig::LevelConfig(std::shared_ptr<const engine::TilemapGroup> tileMap, Audio bgm, float duration,
                         std::vector<AmountMonster> monsters)
    : _tileMap(std::move(tileMap)), _bgm(bgm), _duration(duration), _monsters(std::move(monsters)) {}

MonsterCounts LevelConfig::Monsters() const {
    MonsterCounts monsters;
    for (const auto& entry : _monsters) {
        monsters.Add(entry.config, entry.count);
    }
    return monsters;
}

// Sums in 64 bits and clamps to the int range: counts of 2,000,000,000 and 1,000,000,000 give
// 2,147,483,647 and not a wrapped negative number. Going through Monsters() is what makes a
// repeated configuration throw here too.
int LevelConfig::TotalMonster() const {
    std::int64_t total = 0;
    for (const auto& [config, count] : Monsters()) {
        total += count;
    }
    if (total > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (total < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(total);
}

// Collects the distinct enemy skins drawn on any layer, in the order they are first met.
std::vector<MonsterSkin> LevelConfig::MapPlacedSkins(const engine::TilemapGroup& map) {
    // Only these tile ids stand for an enemy; a tank tile missing from this table places no skin
    // need on the level.
    static constexpr std::pair<TileType, MonsterSkin> anchors[] = {
        {TileType::Tank_Red, MonsterSkin::Red},      {TileType::Tank_Grey, MonsterSkin::Grey},
        {TileType::Tank_Pink, MonsterSkin::Pink},    {TileType::Tank_Orange, MonsterSkin::Orange},
        {TileType::Tank_Wine, MonsterSkin::WineRed},
    };
    std::vector<MonsterSkin> skins;
    for (const auto& layer : map.Layers()) {
        const engine::CellBounds& bounds = layer->Bounds();
        // Bounds are inclusive, and the counters are 64-bit so that stepping past a bound at the
        // int maximum cannot overflow.
        for (std::int64_t y = bounds.MinY(); y <= bounds.MaxY(); ++y) {
            for (std::int64_t x = bounds.MinX(); x <= bounds.MaxX(); ++x) {
                const std::optional<int> id = layer->GetTileId(static_cast<int>(x), static_cast<int>(y));
                if (!id) {
                    continue;
                }
                for (const auto& [tile, skin] : anchors) {
                    // Five Tank_Red cells, even on different layers, add Red once.
                    if (*id == static_cast<int>(tile) && std::find(skins.begin(), skins.end(), skin) == skins.end()) {
                        skins.push_back(skin);
                    }
                }
            }
        }
    }
    return skins;
}

std::shared_ptr<Orvane::ConfigAsset> LevelConfig::FromJson(const engine::Json& data,
                                                           Orvane::ConfigAssetDatabase& database) {
    return ConfigReader::With(database, [&](ConfigReader& reader) {
        auto level = std::make_shared<LevelConfig>();
        level->_tileMap = reader.RequiredTileMap(data, "tileMap");
        if (level->_tileMap) {
            // Tanks drawn on the map are built from the enemy list like queued ones.
            for (MonsterSkin skin : MapPlacedSkins(*level->_tileMap)) {
                reader.NeedMonsterSkin("tileMap", skin);
            }
        }
        // The music test runs only when the id was read, so a missing or unreadable "bgm" is not
        // also called a sound.
        if (reader.Required(data, "bgm", level->_bgm) && !IsMusic(level->_bgm)) {
            reader.Report("bgm", "\"" + ToString(level->_bgm) + "\" is a sound, not a music id");
        }
        reader.RequiredPositive(data, "duration", level->_duration);
        if (const engine::Json* entries = reader.RequiredArray(data, "monsters")) {
            // The two indices drift apart once an entry is dropped. If monsters[1] fails,
            // monsters[2] becomes _monsters[1] and sourceIndex is {0, 2}; a repeat of it at
            // monsters[3] is then reported as first seen at monsters[2].
            std::vector<std::size_t> sourceIndex;  // entry i of _monsters came from monsters[sourceIndex[i]]
            for (std::size_t i = 0; i < entries->size(); ++i) {
                ConfigReader::FieldScope scope(reader, reader.ElementPath("monsters", i));
                const engine::Json& entry = (*entries)[i];
                AmountMonster amount;
                amount.config =
                    reader.RequiredAsset<ScriptableMonsterConfig>(entry, "config", ScriptableMonsterConfig::Tag);
                // Read before the configuration is tested, so faults in both members can be found
                // in one load. A bad count alone does not drop the entry, which lets later repeats
                // of its configuration still be noticed.
                reader.RequiredNonNegative(entry, "count", amount.count);
                if (!amount.config) {
                    continue;
                }
                // Monsters() keys on the configuration, so a second entry for it would make every
                // read fail inside the level: refuse it here.
                bool repeated = false;
                for (std::size_t j = 0; j < level->_monsters.size(); ++j) {
                    // Compares pointers, so a repeat means the same asset object, not another one
                    // with equal contents.
                    if (level->_monsters[j].config == amount.config) {
                        reader.Report("config", "lists \"" + amount.config->AssetName() +
                                                    "\" again (first at monsters[" + std::to_string(sourceIndex[j]) +
                                                    "])");
                        repeated = true;
                        break;
                    }
                }
                if (repeated) {
                    continue;
                }
                // Must come before the move below, which empties amount.config.
                reader.NeedMonsterSkin("config", amount.config->Skin());
                level->_monsters.push_back(std::move(amount));
                // Has to grow together with _monsters, or the positions in repeat reports would be
                // wrong.
                sourceIndex.push_back(i);
            }
        }
        return std::shared_ptr<Orvane::ConfigAsset>(level);
    });
}

}  // namespace App
