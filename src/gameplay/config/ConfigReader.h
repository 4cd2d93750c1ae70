#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "core/json/JsonReader.h"
#include "gameplay/config/GameplayConfigError.h"
#include "gameplay/enemies/MonsterSkin.h"
#include "platform/core/JsonFwd.h"
#include "platform/render/Sprite.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace engine {
class SpriteAtlas;
class TilemapGroup;
}  // namespace engine

namespace App {

class IBehaviorStrategy;

// Reads the members of gameplay configuration assets and checks them as it goes: the JSON reader's
// values and paths, plus assets, strategies, tile maps and sprites. Every fault is recorded with
// the file it is in and the member's path ("monsters[1].count"), and written to the console as an
// error; reading goes on, so one load reports every problem at once. A member that is missing or
// wrong keeps the value it had.
//
// The asset factories registered with the config asset database read through the reader that is
// active for their database (GameplayConfigLoader makes one active while it loads). Paths of tile
// maps and sprite atlases are relative to the asset root and may not leave it.
class ConfigReader : public Orvane::JsonReader {
public:
    // database loads the assets of configFolder; assetRoot is the folder that map and atlas paths
    // start from. Both must outlive the reader.
    ConfigReader(Orvane::ConfigAssetDatabase& database, std::filesystem::path configFolder,
                 std::filesystem::path assetRoot);
    ~ConfigReader() override;
    ConfigReader(const ConfigReader&) = delete;
    ConfigReader& operator=(const ConfigReader&) = delete;

    // The reader active for database, or nullptr.
    [[nodiscard]] static ConfigReader* Active(const Orvane::ConfigAssetDatabase& database);

    // Makes a reader the active one for its database while the scope lives.
    class ActiveScope {
    public:
        explicit ActiveScope(ConfigReader& reader);
        ~ActiveScope();
        ActiveScope(const ActiveScope&) = delete;
        ActiveScope& operator=(const ActiveScope&) = delete;

    private:
        ConfigReader* _previous;
    };

    // Runs read with the reader active for database; with none (an asset loaded outside the
    // loader), with a reader of its own over the working directory that only writes to the console.
    template <class F>
    static auto With(Orvane::ConfigAssetDatabase& database, F&& read);

    // The top-level asset called name (file configFolder/<name>.json) whose "type" tag is one of
    // tags; nullptr, with the fault recorded, when it is missing, broken or of another kind.
    std::shared_ptr<Orvane::ConfigAsset> LoadNamed(std::string_view name, const std::vector<std::string>& tags);

    // The asset data[member] refers to, by name or written inline, which must carry the "type"
    // tag; nullptr, with the fault recorded, when it is missing, broken or of another kind.
    template <class T>
    std::shared_ptr<T> RequiredAsset(const engine::Json& data, std::string_view member, std::string_view tag);
    // The same for one JSON value (an array element); path names it.
    std::shared_ptr<Orvane::ConfigAsset> ReadAsset(const engine::Json& value, const std::string& path,
                                                   std::string_view tag);

    // The behaviour strategy written inline at data[member] as {"type": <strategy kind>, ...},
    // built by the kind's factory (BehaviorStrategyRegistry); nullptr, with the fault recorded,
    // when it is missing or of an unknown kind.
    std::shared_ptr<IBehaviorStrategy> RequiredStrategy(const engine::Json& data, std::string_view member);
    std::shared_ptr<IBehaviorStrategy> ReadStrategy(const engine::Json& value, const std::string& path);

    // The tile map at the path data[member] (a Tiled .tmj file below the asset root), loaded once
    // per path; nullptr, with the fault recorded, when it is missing or cannot be loaded.
    std::shared_ptr<const engine::TilemapGroup> RequiredTileMap(const engine::Json& data, std::string_view member);
    // The sprites named by data[spritesMember] in the atlas at the path data[atlasMember]; false,
    // with the faults recorded, when the atlas or any sprite is missing.
    bool RequiredSprites(const engine::Json& data, std::string_view atlasMember, std::string_view spritesMember,
                         std::vector<engine::Sprite>& sprites);

    // Records that the current member needs an enemy configuration of skin; the loader checks
    // every such need against the catalogue's enemy list once everything is loaded.
    void NeedMonsterSkin(std::string_view member, MonsterSkin skin);
    struct SkinNeed {
        std::string file;
        std::string field;
        MonsterSkin skin;
    };
    [[nodiscard]] const std::vector<SkinNeed>& MonsterSkinNeeds() const { return _skinNeeds; }

    // Records a fault at a full path in the current file, and writes it to the console.
    void ReportAt(std::string path, std::string message) override;
    // Records a fault in another file (for cross-checks after loading).
    void ReportIn(std::string file, std::string path, std::string message);

    // The file being read, as a path; empty outside any file.
    [[nodiscard]] const std::string& CurrentFile() const;
    [[nodiscard]] std::string FileOf(std::string_view name) const;

    [[nodiscard]] const std::vector<ConfigProblem>& Problems() const { return _problems; }
    [[nodiscard]] std::vector<ConfigProblem> TakeProblems() { return std::move(_problems); }

private:
    struct FileCheck {
        bool ok = false;
        std::string tag;
    };

    // Reads and checks the file of a named asset once, recording its own faults under it.
    const FileCheck& CheckFile(const std::string& name);
    std::shared_ptr<Orvane::ConfigAsset> LoadChecked(const std::string& name);
    // A relative path below the asset root, or nothing (fault recorded at path).
    std::optional<std::filesystem::path> AssetPath(const engine::Json& value, const std::string& path,
                                                   std::string_view what);
    std::shared_ptr<const engine::SpriteAtlas> LoadAtlas(const std::filesystem::path& relative,
                                                         const std::string& path);

    Orvane::ConfigAssetDatabase& _database;
    std::filesystem::path _configFolder;
    std::filesystem::path _assetRoot;
    std::vector<std::string> _files;  // files being read, innermost last
    std::vector<ConfigProblem> _problems;
    std::vector<SkinNeed> _skinNeeds;
    std::map<std::string, FileCheck, std::less<>> _checkedFiles;
    std::map<std::string, std::shared_ptr<const engine::TilemapGroup>, std::less<>> _tileMaps;  // null: failed
    std::map<std::string, std::shared_ptr<const engine::SpriteAtlas>, std::less<>> _atlases;    // null: failed
};

template <class F>
auto ConfigReader::With(Orvane::ConfigAssetDatabase& database, F&& read) {
    if (ConfigReader* active = Active(database)) {
        return read(*active);
    }
    ConfigReader local(database, std::filesystem::current_path(), std::filesystem::current_path());
    ActiveScope scope(local);
    return read(local);
}

template <class T>
std::shared_ptr<T> ConfigReader::RequiredAsset(const engine::Json& data, std::string_view member,
                                               std::string_view tag) {
    const engine::Json* found = Member(data, member);
    if (found == nullptr) {
        return nullptr;
    }
    const std::string path = FieldPath(member);
    auto asset = ReadAsset(*found, path, tag);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) {
        ReportAt(path, "the asset is not a " + std::string(tag));
    }
    return typed;
}

}  // namespace App
