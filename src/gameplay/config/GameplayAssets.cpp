/*
 * Builds the gameplay catalogue from its JSON: it resolves the assets the catalogue names and
 * checks the rules that span several entries, such as one bullet entry for each hero skin. Faults
 * go to the ConfigReader and reading carries on, so one load can report many of them. An entry
 * that cannot be used is left out or stays null, and the catalogue object is still handed back.
 * Whether it may be played with is decided later from the collected problems.
 */
#include "gameplay/config/GameplayAssets.h"

#include "gameplay/config/ConfigReader.h"
#include "platform/core/Json.h"

namespace App {
namespace {

// Resolves each element of a required array to an asset of type T, in file order. An element that
// fails is left out and the rest are still read, so the result can be shorter than the array.
template <class T>
std::vector<std::shared_ptr<const T>> ReadAssetList(ConfigReader& reader, const engine::Json& data,
                                                    std::string_view member) {
    std::vector<std::shared_ptr<const T>> assets;
    if (const engine::Json* list = reader.RequiredArray(data, member)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string path = reader.ElementPath(member, i);
            auto asset = reader.ReadAsset((*list)[i], path, T::Tag);
            // The cast gives null both for a missing asset and for one of another class; only the
            // second is reported here, because the branch below tests the uncast pointer.
            if (auto typed = std::dynamic_pointer_cast<const T>(asset)) {
                assets.push_back(std::move(typed));
            } else if (asset) {
                reader.ReportAt(path, "the asset is not a " + std::string(T::Tag));
            }
        }
    }
    return assets;
}

}  // namespace

// Both members are optional: without "blockSkins" the pointer stays null, and without "waterSkins"
// the list stays empty and the Skin365 check is not made.
void GameplayAssets::ReadMapSkins(ConfigReader& reader, const engine::Json& data, GameplayAssets& assets) {
    if (data.contains("blockSkins")) {
        assets._blockSkins = reader.RequiredAsset<BlockSkinConfig>(data, "blockSkins", BlockSkinConfig::Tag);
    }
    if (!data.contains("waterSkins")) {
        return;
    }
    if (const engine::Json* waters = reader.RequiredArray(data, "waterSkins")) {
        for (std::size_t i = 0; i < waters->size(); ++i) {
            // Lives for one pass of the loop, so the plain member names used below, such as
            // "skin", belong to this list element in reports.
            ConfigReader::FieldScope scope(reader, reader.ElementPath("waterSkins", i));
            WaterSkinAnimation entry;
            const bool skinRead = reader.Required((*waters)[i], "skin", entry.Skin);
            entry.Animation =
                reader.RequiredAsset<SpriteAnimatorConfig>((*waters)[i], "animation", SpriteAnimatorConfig::Tag);
            // Tested only after both members were read, so an entry with a bad skin and a bad
            // animation has both looked at in one load.
            if (!skinRead || !entry.Animation) {
                continue;
            }
            // Compares with accepted entries only: the first usable entry of a skin wins, and one
            // dropped above does not block a later one.
            bool repeated = false;
            for (const auto& earlier : assets._waterSkins) {
                repeated = repeated || earlier.Skin == entry.Skin;
            }
            if (repeated) {
                reader.Report("skin", "the water skin " + ToString(entry.Skin) + " is listed twice");
                continue;
            }
            assets._waterSkins.push_back(std::move(entry));
        }
        // Map building draws Water_365 tiles with Skin365.
        bool found = false;
        for (const auto& entry : assets._waterSkins) {
            found = found || entry.Skin == Water::WaterSkin::Skin365;
        }
        if (!found) {
            reader.Report("waterSkins", "no animation for the water skin Skin365, which map building uses");
        }
    }
}

std::shared_ptr<Orvane::ConfigAsset> GameplayAssets::FromJson(const engine::Json& data,
                                                              Orvane::ConfigAssetDatabase& database) {
    return ConfigReader::With(database, [&](ConfigReader& reader) {
        auto assets = std::make_shared<GameplayAssets>();
        assets->_configManager =
            reader.RequiredAsset<DefaultConfigManager>(data, "configManager", DefaultConfigManager::Tag);

        assets->_storyLevels = ReadAssetList<LevelConfig>(reader, data, "storyLevels");
        // Looks at the raw JSON and not at the list just read, so a list whose levels all failed
        // to load is not also called empty. A missing member or one that is not an array is left
        // to RequiredArray.
        if (data.contains("storyLevels") && data["storyLevels"].is_array() && data["storyLevels"].empty()) {
            // Loading a story level picks from this list: it must hold one at least.
            reader.Report("storyLevels", "must list at least one level");
        }
        assets->_pvpLevels = ReadAssetList<LevelConfig>(reader, data, "pvpLevels");

        // The enemy manager takes the first configuration of a skin: a second one would never be used.
        const auto monsters = ReadAssetList<ScriptableMonsterConfig>(reader, data, "monsterConfigs");
        // Compares each configuration with those before it and stops at the first match, so three
        // of one skin give two reports, both naming the first as the earlier one.
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (monsters[j]->Skin() == monsters[i]->Skin()) {
                    reader.ReportAt(reader.ElementPath("monsterConfigs", i),
                                    "a second configuration of the skin " + ToString(monsters[i]->Skin()) + " (\"" +
                                        monsters[i]->AssetName() + "\" after \"" + monsters[j]->AssetName() + "\")");
                    break;
                }
            }
        }
        // Repeats stay in the stored list.
        assets->_monsterConfigs = monsters;

        if (const engine::Json* bullets = reader.RequiredArray(data, "heroBullets")) {
            for (std::size_t i = 0; i < bullets->size(); ++i) {
                ConfigReader::FieldScope scope(reader, reader.ElementPath("heroBullets", i));
                TankAndBulletConfig entry;
                const bool skinRead = reader.Required((*bullets)[i], "skin", entry.Skin);
                entry.BulletConfig = reader.RequiredAsset<ScriptableBulletConfig>((*bullets)[i], "bulletConfig",
                                                                                  ScriptableBulletConfig::Tag);
                if (!skinRead || !entry.BulletConfig) {
                    continue;
                }
                bool repeated = false;
                for (const auto& earlier : assets->_heroBullets) {
                    repeated = repeated || earlier.Skin == entry.Skin;
                }
                if (repeated) {
                    reader.Report("skin", "the skin " + ToString(entry.Skin) + " is listed twice");
                    continue;
                }
                assets->_heroBullets.push_back(std::move(entry));
            }
            // Choosing a skin without an entry would fail inside the level.
            for (const auto& [skin, name] : CharacterSkinNames) {
                // Searches the accepted entries, so a hero skin whose only entry was dropped for a
                // bad bulletConfig is reported here as well.
                bool found = false;
                for (const auto& entry : assets->_heroBullets) {
                    found = found || entry.Skin == skin;
                }
                if (!found) {
                    reader.Report("heroBullets", "no bullet configuration for the hero skin " + std::string(name));
                }
            }
        }

        // Both blocks use the same asset type; only the member name tells soft from hard.
        assets->_softBlock = reader.RequiredAsset<DefaultBlockConfig>(data, "softBlock", DefaultBlockConfig::Tag);
        assets->_hardBlock = reader.RequiredAsset<DefaultBlockConfig>(data, "hardBlock", DefaultBlockConfig::Tag);
        ReadMapSkins(reader, data, *assets);
        // Reached even after faults were reported, so members can still be null here.
        return std::shared_ptr<Orvane::ConfigAsset>(assets);
    });
}

}  // namespace App
