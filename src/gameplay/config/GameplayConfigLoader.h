#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "core/config/ConfigAssetDatabase.h"
#include "gameplay/config/GameplayAssets.h"
#include "gameplay/config/GameplayConfigError.h"

namespace App {

class ConfigReader;

struct GameplayConfigLoadResult {
    // The catalogue; null when it could not be loaded. With problems it may be partly filled, and
    // must not be used to play.
    std::shared_ptr<const GameplayAssets> assets;
    std::vector<ConfigProblem> problems;

    [[nodiscard]] bool Ok() const { return assets != nullptr && problems.empty(); }
};

// Loads the gameplay configuration: every asset file of the config folder (so an asset nothing
// refers to yet is still checked), then the catalogue "gameplay" ("type": "GameplayAssets"), and
// checks the whole. Each fault is reported with its file and member (see ConfigReader), so bad
// data is refused at start-up instead of failing inside a level.
//
// Behaviour strategy kinds must be registered (BehaviorStrategyRegistry) before Load.
class GameplayConfigLoader {
public:
    static constexpr std::string_view CatalogName = "gameplay";

    // assetRoot holds the assets; the configuration lives in assetRoot/config/gameplay.
    explicit GameplayConfigLoader(std::filesystem::path assetRoot);
    // A configuration elsewhere; tile map and atlas paths still start from assetRoot.
    GameplayConfigLoader(std::filesystem::path assetRoot, std::filesystem::path configFolder);

    // Registers the gameplay "type" tags with the config asset database. Load does it too.
    static void RegisterTypes();

    // Loads and checks everything once; later calls answer the first result.
    const GameplayConfigLoadResult& Load();
    // As Load, but throws GameplayConfigError listing every problem when there is one.
    std::shared_ptr<const GameplayAssets> LoadOrThrow();

    // After Load: the asset called name when it loaded as a T, else nullptr.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> Find(std::string_view name);

private:
    void CheckMonsterSkins(ConfigReader& reader, const GameplayAssets& assets);

    std::filesystem::path _assetRoot;
    std::filesystem::path _configFolder;
    Orvane::ConfigAssetDatabase _database;
    std::vector<std::string> _names;  // asset names found in the folder, sorted
    bool _loaded = false;
    GameplayConfigLoadResult _result;
};

template <class T>
std::shared_ptr<const T> GameplayConfigLoader::Find(std::string_view name) {
    if (!_loaded || std::find(_names.begin(), _names.end(), name) == _names.end()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<const T>(_database.Load(name));
}

}  // namespace App
