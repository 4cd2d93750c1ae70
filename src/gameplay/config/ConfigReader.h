#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "gameplay/config/GameplayConfigError.h"
#include "gameplay/enemies/MonsterSkin.h"
#include "platform/core/Json.h"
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

namespace Internal {
template <class T>
inline constexpr bool IsVector = false;
template <class U>
inline constexpr bool IsVector<std::vector<U>> = true;
}  // namespace Internal

// Reads the members of gameplay configuration assets and checks them as it goes. Every fault is
// recorded with the file it is in and the member's path ("monsters[1].count"), and written to the
// console as an error; reading goes on, so one load reports every problem at once. A member that
// is missing or wrong keeps the value it had.
//
// The asset factories registered with the config asset database read through the reader that is
// active for their database (GameplayConfigLoader makes one active while it loads). Paths of tile
// maps and sprite atlases are relative to the asset root and may not leave it.
class ConfigReader {
public:
    // database loads the assets of configFolder; assetRoot is the folder that map and atlas paths
    // start from. Both must outlive the reader.
    ConfigReader(Orvane::ConfigAssetDatabase& database, std::filesystem::path configFolder,
                 std::filesystem::path assetRoot);
    ~ConfigReader();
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

    // Prefixes member paths while alive, for reading an element or a nested object:
    // ConfigReader::FieldScope scope(reader, reader.ElementPath("monsters", 1));
    class FieldScope {
    public:
        FieldScope(ConfigReader& reader, std::string path);
        ~FieldScope();
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        ConfigReader& _reader;
        std::string _previous;
    };

    // The top-level asset called name (file configFolder/<name>.json) whose "type" tag is one of
    // tags; nullptr, with the fault recorded, when it is missing, broken or of another kind.
    std::shared_ptr<Orvane::ConfigAsset> LoadNamed(std::string_view name, const std::vector<std::string>& tags);

    // data[member] as a T: bool, int, float, std::string, an enumeration read by value name, or a
    // std::vector of these. False, with the fault recorded, when missing or of the wrong kind.
    template <class T>
    bool Required(const engine::Json& data, std::string_view member, T& value);
    // As Required, and the value (each element of a vector) must not be negative.
    template <class T>
    bool RequiredNonNegative(const engine::Json& data, std::string_view member, T& value);
    // As Required, and the value must be above 0.
    template <class T>
    bool RequiredPositive(const engine::Json& data, std::string_view member, T& value);
    // Reads one JSON value as a T; path names it in messages.
    template <class T>
    bool ReadValue(const engine::Json& value, const std::string& path, T& out);

    // data[member] as an array; nullptr, with the fault recorded, when missing or not an array.
    const engine::Json* RequiredArray(const engine::Json& data, std::string_view member);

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

    // Records a fault of member (a path relative to the current prefix; empty for the object
    // itself) in the current file.
    void Report(std::string_view member, std::string message);
    // Records a fault at a full path.
    void ReportAt(std::string path, std::string message);
    // Records a fault in another file (for cross-checks after loading).
    void ReportIn(std::string file, std::string path, std::string message);

    // The member's path below the current prefix; ElementPath adds an index: "monsters[2]".
    [[nodiscard]] std::string FieldPath(std::string_view member) const;
    [[nodiscard]] std::string ElementPath(std::string_view member, std::size_t index) const;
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
    const engine::Json* Member(const engine::Json& data, std::string_view member);
    bool WrongKind(const std::string& path, std::string_view expected, const engine::Json& value);
    // A relative path below the asset root, or nothing (fault recorded at path).
    std::optional<std::filesystem::path> AssetPath(const engine::Json& value, const std::string& path,
                                                   std::string_view what);
    std::shared_ptr<const engine::SpriteAtlas> LoadAtlas(const std::filesystem::path& relative,
                                                         const std::string& path);

    Orvane::ConfigAssetDatabase& _database;
    std::filesystem::path _configFolder;
    std::filesystem::path _assetRoot;
    std::vector<std::string> _files;  // files being read, innermost last
    std::string _prefix;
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
bool ConfigReader::Required(const engine::Json& data, std::string_view member, T& value) {
    const engine::Json* found = Member(data, member);
    return found != nullptr && ReadValue(*found, FieldPath(member), value);
}

template <class T>
bool ConfigReader::RequiredNonNegative(const engine::Json& data, std::string_view member, T& value) {
    if (!Required(data, member, value)) {
        return false;
    }
    bool ok = true;
    auto check = [&](const auto& v, const std::string& path) {
        if (v < 0) {
            ReportAt(path, "must not be negative (is " + engine::JsonExcerpt(engine::Json(v)) + ")");
            ok = false;
        }
    };
    if constexpr (Internal::IsVector<T>) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            check(value[i], ElementPath(member, i));
        }
    } else {
        check(value, FieldPath(member));
    }
    return ok;
}

template <class T>
bool ConfigReader::RequiredPositive(const engine::Json& data, std::string_view member, T& value) {
    if (!Required(data, member, value)) {
        return false;
    }
    if (!(value > 0)) {
        Report(member, "must be above 0 (is " + engine::JsonExcerpt(engine::Json(value)) + ")");
        return false;
    }
    return true;
}

template <class T>
bool ConfigReader::ReadValue(const engine::Json& value, const std::string& path, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            return WrongKind(path, "true or false", value);
        }
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, int>) {
        if (!value.is_number_integer()) {
            return WrongKind(path, "a whole number", value);
        }
        if (value.is_number_unsigned()
                ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : (value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                   value.get<std::int64_t>() > std::numeric_limits<int>::max())) {
            return WrongKind(path, "a whole number in the 32-bit range", value);
        }
        out = static_cast<int>(value.get<std::int64_t>());
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        if (!value.is_number()) {
            return WrongKind(path, "a number", value);
        }
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            return WrongKind(path, "a number in the float range", value);
        }
        out = static_cast<float>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            return WrongKind(path, "a text", value);
        }
        out = value.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        if (!value.is_string()) {
            return WrongKind(path, "a value name", value);
        }
        T parsed = out;
        if (!TryParse(value.get_ref<const std::string&>(), parsed)) {
            ReportAt(path, "unknown value " + engine::JsonExcerpt(value));
            return false;
        }
        out = parsed;
        return true;
    } else if constexpr (Internal::IsVector<T>) {
        if (!value.is_array()) {
            return WrongKind(path, "an array", value);
        }
        T elements;
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type element{};
            ok = ReadValue(value[i], path + "[" + std::to_string(i) + "]", element) && ok;
            elements.push_back(std::move(element));
        }
        if (ok) {
            out = std::move(elements);
        }
        return ok;
    } else {
        static_assert(std::is_same_v<T, void>, "ConfigReader cannot read this type");
        return false;
    }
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
