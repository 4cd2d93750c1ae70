/*
 * Loads gameplay configuration assets, and the maps and sprites they refer to, and turns faulty
 * input into recorded problems instead of stopping at the first one. A named asset first has its
 * file parsed and its "type" tag checked, and only then goes to the database, whose factories read
 * back through the active reader. A stack of file names says where a fault belongs, so nested
 * loads must push and pop in balance. Results of file checks, tile maps and atlases are kept by
 * name or path, failures included, so a broken file is not read again.
 */
#include "gameplay/config/ConfigReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/config/ConfigAssetDatabase.h"
#include "gameplay/enemies/strategies/BehaviorStrategyRegistry.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/tilemap/TiledMapLoader.h"

namespace App {
namespace {

// One pointer shared by the whole program and changed without a lock, so scopes must not be opened
// or closed from several threads at once.
ConfigReader* activeReader = nullptr;

// Asset names come from our own files, but a name still never leaves the config folder.
bool IsPlainName(std::string_view name) {
    // The test for ".." matches anywhere, so "a..b" is refused as well as "../a". An empty name is
    // refused because it would give the file ".json".
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::string Quoted(std::string_view text) { return engine::TextExcerpt(text, 120); }

}  // namespace

// Constructing a reader does not make it active; that takes an ActiveScope.
ConfigReader::ConfigReader(Orvane::ConfigAssetDatabase& database, std::filesystem::path configFolder,
                           std::filesystem::path assetRoot)
    : _database(database), _configFolder(std::move(configFolder)), _assetRoot(std::move(assetRoot)) {}

// Clears the pointer if this reader is still active, so that Active cannot return a destroyed
// reader.
ConfigReader::~ConfigReader() {
    if (activeReader == this) {
        activeReader = nullptr;
    }
}

// Databases are compared by address. A reader that is active for another database counts as none,
// and With then makes a local one.
ConfigReader* ConfigReader::Active(const Orvane::ConfigAssetDatabase& database) {
    return activeReader != nullptr && &activeReader->_database == &database ? activeReader : nullptr;
}

// Remembers the reader that was active before, so scopes can nest. They must end in reverse order,
// or an outer reader would be put back too early.
ConfigReader::ActiveScope::ActiveScope(ConfigReader& reader) : _previous(activeReader) { activeReader = &reader; }

ConfigReader::ActiveScope::~ActiveScope() { activeReader = _previous; }

// The static empty string lets the method return a reference when no file is being read. Otherwise
// the reference points into the stack and must not be kept across a load.
const std::string& ConfigReader::CurrentFile() const {
    static const std::string none;
    return _files.empty() ? none : _files.back();
}

std::string ConfigReader::FileOf(std::string_view name) const {
    return (_configFolder / (std::string(name) + ".json")).generic_string();
}

void ConfigReader::ReportAt(std::string path, std::string message) {
    ReportIn(CurrentFile(), std::move(path), std::move(message));
}

// Every fault ends up here, from ReportAt too. An empty path means the fault concerns the file as
// a whole. The text is built for the console before the problem is moved into the list.
void ConfigReader::ReportIn(std::string file, std::string path, std::string message) {
    ConfigProblem problem{std::move(file), std::move(path), std::move(message)};
    engine::Console::Error(problem.ToString());
    _problems.push_back(std::move(problem));
}

// The file and the full member path are stored now, because the need is checked after loading,
// when the file stack and the field scopes no longer describe this member.
void ConfigReader::NeedMonsterSkin(std::string_view member, MonsterSkin skin) {
    _skinNeeds.push_back({CurrentFile(), FieldPath(member), skin});
}

// The returned reference stays valid while nested loads add more entries, since std::map does not
// move its elements.
const ConfigReader::FileCheck& ConfigReader::CheckFile(const std::string& name) {
    if (auto it = _checkedFiles.find(name); it != _checkedFiles.end()) {
        return it->second;
    }
    // The entry is made before any check, with ok false. Each early return therefore leaves a
    // remembered failure, and a second request for the same name returns it without recording the
    // fault again.
    FileCheck& check = _checkedFiles[name];
    const std::string file = FileOf(name);
    std::ifstream stream(_configFolder / (name + ".json"), std::ios::binary);
    if (!stream) {
        ReportIn(file, {}, "cannot be read");
        return check;
    }
    std::stringstream text;
    text << stream.rdbuf();
    const std::optional<engine::Json> data = engine::TryParseJson(text.str());
    if (!data) {
        ReportIn(file, {}, "is not valid JSON");
        return check;
    }
    if (!data->is_object()) {
        ReportIn(file, {}, "is not a JSON object");
        return check;
    }
    auto tag = data->find("type");
    if (tag == data->end()) {
        ReportIn(file, "type", "missing");
        return check;
    }
    if (!tag->is_string()) {
        ReportIn(file, "type", "expected a text, found " + engine::JsonExcerpt(*tag));
        return check;
    }
    check.ok = true;
    check.tag = tag->get<std::string>();
    return check;
}

// Callers run CheckFile first, so the file has already been parsed and its tag compared when the
// database is asked for it.
std::shared_ptr<Orvane::ConfigAsset> ConfigReader::LoadChecked(const std::string& name) {
    // The asset's own members report against its file, from the top of its object.
    _files.push_back(FileOf(name));
    std::shared_ptr<Orvane::ConfigAsset> asset;
    try {
        FieldScope top(*this, std::string());
        asset = _database.Load(name);
    } catch (...) {
        // The name must come off the stack on this way out too, or later faults would be recorded
        // under the wrong file.
        _files.pop_back();
        throw;
    }
    _files.pop_back();
    return asset;
}

std::shared_ptr<Orvane::ConfigAsset> ConfigReader::LoadNamed(std::string_view name,
                                                             const std::vector<std::string>& tags) {
    const std::string key(name);
    if (!IsPlainName(key)) {
        // The bad name itself stands in for the file, so no path is built from it.
        ReportIn(key, {}, "is not a plain asset name");
        return nullptr;
    }
    const FileCheck& check = CheckFile(key);
    if (!check.ok) {
        return nullptr;
    }
    // A top-level asset may carry one of several tags, while a reference read by ReadAsset must
    // match exactly one.
    if (std::find(tags.begin(), tags.end(), check.tag) == tags.end()) {
        ReportIn(FileOf(key), "type", "unknown type " + Quoted(check.tag));
        return nullptr;
    }
    auto asset = LoadChecked(key);
    if (!asset) {
        ReportIn(FileOf(key), {}, "could not be loaded (see the console)");
    }
    return asset;
}

std::shared_ptr<Orvane::ConfigAsset> ConfigReader::ReadAsset(const engine::Json& value, const std::string& path,
                                                             std::string_view tag) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (!IsPlainName(name)) {
            ReportAt(path, Quoted(name) + " is not a plain asset name");
            return nullptr;
        }
        // Tested before CheckFile so that the fault lands on the member that refers to the asset.
        // If two members name the same missing asset, both are reported, whereas CheckFile would
        // record it once under the absent file.
        if (!std::filesystem::is_regular_file(_configFolder / (name + ".json"))) {
            ReportAt(path, "refers to the missing asset " + Quoted(name));
            return nullptr;
        }
        const FileCheck& check = CheckFile(name);
        if (!check.ok) {
            return nullptr;  // the file's own fault is recorded under it
        }
        // The other file is sound in itself, so the mismatch is recorded at the reference.
        if (check.tag != tag) {
            ReportAt(path, "refers to " + Quoted(name) + ", a " + check.tag + ", where a " + std::string(tag) +
                               " is expected");
            return nullptr;
        }
        auto asset = LoadChecked(name);
        if (!asset) {
            ReportAt(path, "refers to " + Quoted(name) + ", which could not be loaded (see the console)");
        }
        return asset;
    }
    // An inline asset belongs to the file being read, so no file is pushed; only the field scope
    // changes. At "monsters[1]" a wrong tag is reported as "monsters[1].type".
    if (value.is_object()) {
        auto type = value.find("type");
        if (type == value.end() || !type->is_string() || type->get<std::string>() != tag) {
            ReportAt(path + ".type", "expected " + Quoted(tag));
            return nullptr;
        }
        FieldScope scope(*this, path);
        auto asset = _database.Read(value, path);
        if (!asset) {
            ReportAt(path, "could not be loaded (see the console)");
        }
        return asset;
    }
    WrongKind(path, "an asset name", value);
    return nullptr;
}

std::shared_ptr<IBehaviorStrategy> ConfigReader::RequiredStrategy(const engine::Json& data, std::string_view member) {
    const engine::Json* found = Member(data, member);
    return found == nullptr ? nullptr : ReadStrategy(*found, FieldPath(member));
}

// Takes the full path of the value, so it also serves array elements, where RequiredStrategy
// starts from a member name.
std::shared_ptr<IBehaviorStrategy> ConfigReader::ReadStrategy(const engine::Json& value, const std::string& path) {
    if (!value.is_object()) {
        WrongKind(path, "a strategy object", value);
        return nullptr;
    }
    auto type = value.find("type");
    // An explicit null counts as a missing type, not as one of the wrong kind.
    if (type == value.end() || type->is_null()) {
        ReportAt(path + ".type", "missing");
        return nullptr;
    }
    if (!type->is_string()) {
        WrongKind(path + ".type", "a strategy kind", *type);
        return nullptr;
    }
    const BehaviorStrategyRegistry::Factory* factory = BehaviorStrategyRegistry::Find(type->get<std::string>());
    if (factory == nullptr) {
        ReportAt(path + ".type", "unknown strategy " + engine::JsonExcerpt(*type));
        return nullptr;
    }
    // The factory reads its members through this same reader, and the scope puts the strategy's
    // path in front of theirs.
    FieldScope scope(*this, path);
    std::shared_ptr<IBehaviorStrategy> strategy;
    try {
        strategy = (*factory)(value, *this);
    } catch (const std::exception& error) {
        ReportAt(path, std::string("could not be built: ") + error.what());
        return nullptr;
    }
    if (!strategy) {
        ReportAt(path, "could not be built");
    }
    return strategy;
}

std::optional<std::filesystem::path> ConfigReader::AssetPath(const engine::Json& value, const std::string& path,
                                                             std::string_view what) {
    if (!value.is_string()) {
        WrongKind(path, "a path", value);
        return std::nullopt;
    }
    const std::filesystem::path relative(value.get<std::string>());
    // The root name is tested separately because on Windows a path such as "C:map.tmj" has a drive
    // and still counts as relative.
    bool inside = !relative.empty() && relative.is_relative() && !relative.has_root_name();
    // Whole parts are compared, so "a..b" passes, while "maps/../x" is refused even though it
    // would stay inside.
    for (const auto& part : relative) {
        if (part == "..") {
            inside = false;
        }
    }
    if (inside) {
        // The text stays inside; a link on the way may still lead out, so compare where it ends.
        std::error_code error;
        const auto root = std::filesystem::weakly_canonical(_assetRoot, error);
        const auto target = std::filesystem::weakly_canonical(_assetRoot / relative, error);
        // Compares part by part, not as text. With the root /data/assets, the target
        // /data/assets2/a differs at the third part, so the root is not used up and the path is
        // refused.
        const auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
        inside = !error && rootEnd == root.end();
    }
    if (!inside) {
        ReportAt(path, Quoted(value.get<std::string>()) + " is not a path inside the asset folder");
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(_assetRoot / relative)) {
        ReportAt(path, "refers to the missing " + std::string(what) + " " + Quoted(relative.generic_string()));
        return std::nullopt;
    }
    // The path is returned as written, still relative. Callers join it to the asset root and use
    // its text as a key, so "./a.tmj" and "a.tmj" are kept as two entries.
    return relative;
}

std::shared_ptr<const engine::TilemapGroup> ConfigReader::RequiredTileMap(const engine::Json& data,
                                                                          std::string_view member) {
    const engine::Json* found = Member(data, member);
    if (found == nullptr) {
        return nullptr;
    }
    const std::string path = FieldPath(member);
    auto relative = AssetPath(*found, path, "tile map");
    if (!relative) {
        return nullptr;
    }
    const std::string key = relative->generic_string();
    // A null entry is a load that failed earlier. It is not tried again, but this member gets its
    // own fault, without the reason given the first time.
    if (auto it = _tileMaps.find(key); it != _tileMaps.end()) {
        if (!it->second) {
            ReportAt(path, "the tile map " + Quoted(key) + " cannot be loaded");
        }
        return it->second;
    }
    std::shared_ptr<const engine::TilemapGroup> map;
    try {
        auto group = std::make_shared<engine::TilemapGroup>(engine::TiledMapLoader::LoadFile(_assetRoot / *relative));
        // The name is set while the group can still be changed; from the next line on it is shared
        // as const.
        group->SetName(key);
        map = std::move(group);
    } catch (const engine::TiledMapError& error) {
        ReportAt(path, "the tile map " + Quoted(key) + " cannot be loaded: " + error.Reason());
    }
    // Stored after a failure too, as null, which the lookup above relies on.
    _tileMaps.emplace(key, map);
    return map;
}

// Works like the tile map cache, but takes a path that AssetPath has already checked and turns any
// standard exception into a fault.
std::shared_ptr<const engine::SpriteAtlas> ConfigReader::LoadAtlas(const std::filesystem::path& relative,
                                                                   const std::string& path) {
    const std::string key = relative.generic_string();
    if (auto it = _atlases.find(key); it != _atlases.end()) {
        if (!it->second) {
            ReportAt(path, "the sprite atlas " + Quoted(key) + " cannot be loaded");
        }
        return it->second;
    }
    std::shared_ptr<const engine::SpriteAtlas> atlas;
    try {
        atlas = engine::SpriteAtlas::LoadShared(_assetRoot / relative);
    } catch (const std::exception& error) {
        ReportAt(path, "the sprite atlas " + Quoted(key) + " cannot be loaded: " + error.what());
    }
    _atlases.emplace(key, atlas);
    return atlas;
}

bool ConfigReader::RequiredSprites(const engine::Json& data, std::string_view atlasMember,
                                   std::string_view spritesMember, std::vector<engine::Sprite>& sprites) {
    const engine::Json* atlasValue = Member(data, atlasMember);
    std::vector<std::string> names;
    // The names are read before the atlas is judged, and the atlas is loaded even if they failed,
    // so one pass reports the faults of both members.
    const bool namesRead = Required(data, spritesMember, names);
    if (atlasValue == nullptr) {
        return false;
    }
    const std::string atlasPath = FieldPath(atlasMember);
    auto relative = AssetPath(*atlasValue, atlasPath, "sprite atlas");
    if (!relative) {
        return false;
    }
    auto atlas = LoadAtlas(*relative, atlasPath);
    if (!atlas || !namesRead) {
        return false;
    }
    // Sprites are gathered aside and handed over only if all were found, so the caller's list is
    // unchanged on failure. With three names and the second unknown, the fault is recorded at
    // index 1, the third is still looked up, and the result is false.
    std::vector<engine::Sprite> found;
    bool ok = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (const engine::Sprite* sprite = atlas->Find(names[i])) {
            found.push_back(*sprite);
        } else {
            ReportAt(ElementPath(spritesMember, i),
                     "no sprite " + Quoted(names[i]) + " in the atlas " + Quoted(relative->generic_string()));
            ok = false;
        }
    }
    if (ok) {
        sprites = std::move(found);
    }
    return ok;
}

}  // namespace App
