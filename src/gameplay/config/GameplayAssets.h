#pragma once

#include <memory>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "gameplay/config/DefaultConfigManager.h"
#include "gameplay/config/LevelConfig.h"
#include "gameplay/contracts/CharacterSkin.h"
#include "gameplay/enemies/ScriptableMonsterConfig.h"
#include "gameplay/view/SpriteAnimatorConfig.h"
#include "gameplay/world/BlockSkinConfig.h"
#include "gameplay/world/DefaultBlockConfig.h"
#include "gameplay/world/ScriptableBulletConfig.h"
#include "gameplay/world/Water.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace App {

class ConfigReader;

// The designer data a level host is set up with, as one asset ("type": "GameplayAssets"):
//   {"configManager": "tuning", "storyLevels": ["level_01", ...], "pvpLevels": [],
//    "monsterConfigs": ["enemy_grey", ...],
//    "heroBullets": [{"skin": "Zoro", "bulletConfig": "bullet_ally_green"}, ...],
//    "softBlock": "block_soft", "hardBlock": "block_hard",
//    "blockSkins": "block_skins", "waterSkins": [{"skin": "Skin365", "animation": "anim_water_365"}]}
// At least one story level; every hero skin has exactly one bullet entry; every enemy skin that a
// level or a strategy needs has a configuration in monsterConfigs, and no skin has two.
class GameplayAssets : public Orvane::ConfigAsset {
public:
    static constexpr std::string_view Tag = "GameplayAssets";

    // A hero skin's bullet kind.
    struct TankAndBulletConfig {
        CharacterSkin Skin = CharacterSkin::Zoro;
        std::shared_ptr<const ScriptableBulletConfig> BulletConfig;
    };

    [[nodiscard]] const std::shared_ptr<const DefaultConfigManager>& ConfigManager() const { return _configManager; }
    // In play order.
    [[nodiscard]] const std::vector<std::shared_ptr<const LevelConfig>>& StoryLevelConfigs() const {
        return _storyLevels;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<const LevelConfig>>& PvpLevelConfigs() const { return _pvpLevels; }
    // Searched in order by skin.
    [[nodiscard]] const std::vector<std::shared_ptr<const ScriptableMonsterConfig>>& MonsterConfigs() const {
        return _monsterConfigs;
    }
    [[nodiscard]] const std::vector<TankAndBulletConfig>& HeroBullets() const { return _heroBullets; }
    [[nodiscard]] const std::shared_ptr<const DefaultBlockConfig>& SoftBlockConfig() const { return _softBlock; }
    [[nodiscard]] const std::shared_ptr<const DefaultBlockConfig>& HardBlockConfig() const { return _hardBlock; }

    // A water skin's flipbook.
    struct WaterSkinAnimation {
        Water::WaterSkin Skin = Water::WaterSkin::Skin365;
        std::shared_ptr<const SpriteAnimatorConfig> Animation;
    };
    // The drawings of block tiles; null when the catalogue names none.
    [[nodiscard]] const std::shared_ptr<const BlockSkinConfig>& BlockSkins() const { return _blockSkins; }
    [[nodiscard]] const std::vector<WaterSkinAnimation>& WaterSkins() const { return _waterSkins; }

    static std::shared_ptr<Orvane::ConfigAsset> FromJson(const engine::Json& data,
                                                         Orvane::ConfigAssetDatabase& database);

private:
    static void ReadMapSkins(ConfigReader& reader, const engine::Json& data, GameplayAssets& assets);

    std::shared_ptr<const DefaultConfigManager> _configManager;
    std::vector<std::shared_ptr<const LevelConfig>> _storyLevels;
    std::vector<std::shared_ptr<const LevelConfig>> _pvpLevels;
    std::vector<std::shared_ptr<const ScriptableMonsterConfig>> _monsterConfigs;
    std::vector<TankAndBulletConfig> _heroBullets;
    std::shared_ptr<const DefaultBlockConfig> _softBlock;
    std::shared_ptr<const DefaultBlockConfig> _hardBlock;
    std::shared_ptr<const BlockSkinConfig> _blockSkins;
    std::vector<WaterSkinAnimation> _waterSkins;
};

}  // namespace App
