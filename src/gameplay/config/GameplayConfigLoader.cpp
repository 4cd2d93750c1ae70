/*
 * Loads every gameplay asset file in one folder, then the catalogue, and gathers all faults into
 * one stored result. Loading the files also records which enemy skins they need, and these are
 * compared with the catalogue once everything has been read. Load() does this work once, and
 * LoadOrThrow() turns a failed result into an exception.
 */
#include "gameplay/config/GameplayConfigLoader.h"

#include <algorithm>
#include <system_error>

#include "gameplay/config/ConfigReader.h"
#include "gameplay/config/DefaultConfigManager.h"
#include "gameplay/config/LevelConfig.h"
#include "gameplay/enemies/ScriptableMonsterConfig.h"
#include "gameplay/view/SpriteAnimatorConfig.h"
#include "gameplay/world/BlockSkinConfig.h"
#include "gameplay/world/DefaultBlockConfig.h"
#include "gameplay/world/ScriptableBulletConfig.h"

namespace App {
namespace {

// The types accepted for files other than the catalogue. A new kind of asset needs an entry here
// and in RegisterTypes().
const std::vector<std::string>& GameplayTags() {
    static const std::vector<std::string> tags{
        std::string(GameplayAssets::Tag),          std::string(DefaultConfigManager::Tag),
        std::string(ScriptableMonsterConfig::Tag), std::string(ScriptableBulletConfig::Tag),
        std::string(SpriteAnimatorConfig::Tag),    std::string(LevelConfig::Tag),
        std::string(DefaultBlockConfig::Tag),      std::string(BlockSkinConfig::Tag),
    };
    return tags;
}

}  // namespace

// The path is copied, not moved, because both arguments use it and their order of evaluation is
// not fixed.
GameplayConfigLoader::GameplayConfigLoader(std::filesystem::path assetRoot)
    : GameplayConfigLoader(assetRoot, assetRoot / "config" / "gameplay") {}

// The comma expression registers the types before the database is constructed, then yields the
// folder. That folder is copied into _configFolder, not moved, because it is still needed here.
GameplayConfigLoader::GameplayConfigLoader(std::filesystem::path assetRoot, std::filesystem::path configFolder)
    : _assetRoot(std::move(assetRoot)), _configFolder(configFolder), _database((RegisterTypes(), configFolder)) {}

void GameplayConfigLoader::RegisterTypes() {
    using Orvane::ConfigAssetDatabase;
    ConfigAssetDatabase::RegisterType(std::string(GameplayAssets::Tag), &GameplayAssets::FromJson);
    ConfigAssetDatabase::RegisterType(std::string(DefaultConfigManager::Tag), &DefaultConfigManager::FromJson);
    ConfigAssetDatabase::RegisterType(std::string(ScriptableMonsterConfig::Tag), &ScriptableMonsterConfig::FromJson);
    ConfigAssetDatabase::RegisterType(std::string(ScriptableBulletConfig::Tag), &ScriptableBulletConfig::FromJson);
    ConfigAssetDatabase::RegisterType(std::string(SpriteAnimatorConfig::Tag), &SpriteAnimatorConfig::FromJson);
    ConfigAssetDatabase::RegisterType(std::string(LevelConfig::Tag), &LevelConfig::FromJson);
    ConfigAssetDatabase::RegisterType(std::string(DefaultBlockConfig::Tag), &DefaultBlockConfig::FromJson);
    ConfigAssetDatabase::RegisterType(std::string(BlockSkinConfig::Tag), &BlockSkinConfig::FromJson);
}

const GameplayConfigLoadResult& GameplayConfigLoader::Load() {
    if (_loaded) {
        return _result;
    }
    // Set before any work, so a load that ends early also counts: later calls give the same
    // failure even if the folder has appeared since.
    _loaded = true;
    ConfigReader reader(_database, _configFolder, _assetRoot);
    ConfigReader::ActiveScope active(reader);

    std::error_code error;
    // With an error code this answers false instead of throwing, so a folder that cannot be
    // examined is also reported as missing.
    if (!std::filesystem::is_directory(_configFolder, error)) {
        reader.ReportIn(_configFolder.generic_string(), {}, "the gameplay configuration folder is missing");
        _result.problems = reader.TakeProblems();
        return _result;
    }
    // Lists this folder only, without descending into subfolders. The asset name is the file name
    // without its extension: "enemy_grey.json" becomes "enemy_grey".
    for (std::filesystem::directory_iterator it(_configFolder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") {
            _names.push_back(it->path().stem().string());
        }
    }
    // Directory order is unspecified; sorting fixes the load order, and Find() relies on the same
    // list of names.
    std::sort(_names.begin(), _names.end());

    // The catalogue last, so each asset reports under its own file before anything refers to it.
    for (const auto& name : _names) {
        if (name != CatalogName) {
            reader.LoadNamed(name, GameplayTags());
        }
    }
    if (std::find(_names.begin(), _names.end(), CatalogName) == _names.end()) {
        reader.ReportIn(reader.FileOf(CatalogName), {}, "the gameplay catalogue is missing");
    } else {
        auto catalog = reader.LoadNamed(CatalogName, {std::string(GameplayAssets::Tag)});
        _result.assets = std::dynamic_pointer_cast<const GameplayAssets>(catalog);
        // The skin check needs the catalogue's monsterConfigs, so it is skipped when there is no
        // catalogue to compare with.
        if (_result.assets) {
            CheckMonsterSkins(reader, *_result.assets);
        }
    }
    _result.problems = reader.TakeProblems();
    return _result;
}

// Must run after all loads, since assets record their needs while being read. Levels the catalogue
// does not list count too, because their files were loaded as well. Each uncovered need gets its
// own report, so two levels lacking the same skin both show up under their own file.
void GameplayConfigLoader::CheckMonsterSkins(ConfigReader& reader, const GameplayAssets& assets) {
    for (const auto& need : reader.MonsterSkinNeeds()) {
        const bool covered = std::any_of(assets.MonsterConfigs().begin(), assets.MonsterConfigs().end(),
                                         [&](const auto& config) { return config->Skin() == need.skin; });
        if (!covered) {
            reader.ReportIn(need.file, need.field,
                            "needs an enemy configuration of the skin " + ToString(need.skin) + ", which \"" +
                                std::string(CatalogName) + "\" does not list in monsterConfigs");
        }
    }
}

std::shared_ptr<const GameplayAssets> GameplayConfigLoader::LoadOrThrow() {
    const GameplayConfigLoadResult& result = Load();
    if (!result.Ok()) {
        // The problems are copied into the exception, so the stored result stays whole and a
        // second call throws the same list.
        throw GameplayConfigError(result.problems);
    }
    return result.assets;
}

}  // namespace App
