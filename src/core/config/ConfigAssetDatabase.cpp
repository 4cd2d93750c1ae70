/*
 * Turns named JSON files into shared configuration assets and remembers the results by name. Load
 * checks the cache and the name, reads and parses the file, then hands the data to Build, which
 * picks a factory by the "type" tag. The factory receives the database, so it can call back into
 * ReadValue for plain members and Read for nested assets, which leads to Load or Build again. The
 * stack of names in _loading follows this recursion; it exposes circular references and tells
 * Error which file to name. Problems found on the way are logged and yield a null asset, or leave
 * a member's value as it was.
 */
#include "core/config/ConfigAssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/config/CoreConfigTypes.h"
#include "core/json/JsonReader.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"

namespace Orvane {
namespace {

// One table for the whole process, shared by all databases. As a function-local static it is
// created on first use, so registration works even during static initialization.
std::map<std::string, ConfigAssetFactory, std::less<>>& Factories() {
    static std::map<std::string, ConfigAssetFactory, std::less<>> factories;
    return factories;
}

// A name or tag from a configuration text as messages show it: short, control bytes escaped.
std::string Quoted(std::string_view text) {
    const std::string excerpt = engine::TextExcerpt(text, 60);
    return "'" + excerpt.substr(1, excerpt.size() - 2) + "'";
}

// No file name is longer, so a longer asset name is no plain name.
constexpr std::size_t MaxNameLength = 200;

// An optional member: missing or null keeps value; a wrong kind is logged and keeps it too.
template <class T>
void ReadMember(const ConfigAssetDatabase& database, const engine::Json& data, std::string_view member, T& value) {
    if (!data.is_object()) {
        return;
    }
    // A new reader for each member keeps the reported faults to this member.
    JsonReader reader;
    if (!reader.Optional(data, member, value)) {
        for (const JsonFault& fault : reader.Faults()) {
            database.Error("Config value '" + fault.path + "' has the wrong kind: " + fault.message);
        }
    }
}

}  // namespace

ConfigAssetDatabase::ConfigAssetDatabase(std::filesystem::path folder) : _folder(std::move(folder)) {
    Internal::RegisterCoreConfigTypes();
}

void ConfigAssetDatabase::RegisterType(std::string tag, ConfigAssetFactory factory) {
    // A second registration under the same tag replaces the first.
    Factories()[std::move(tag)] = std::move(factory);
}

std::string ConfigAssetDatabase::FileOf(std::string_view name) const {
    return (_folder / (std::string(name) + ".json")).string();
}

void ConfigAssetDatabase::Error(std::string_view text) const {
    // The asset being built names its file, so a designer knows where to look.
    if (_loading.empty()) {
        engine::Console::Error(text);
    } else {
        // The innermost asset is the one named: while a loads b, messages point to b's file, and
        // to a's again once b is done. An inline asset is not on the stack, so its messages name
        // the file that contains it.
        engine::Console::Error(FileOf(_loading.back()) + ": " + std::string(text));
    }
}

void ConfigAssetDatabase::ReadValue(const engine::Json& data, std::string_view member, bool& value) {
    ReadMember(*this, data, member, value);
}

void ConfigAssetDatabase::ReadValue(const engine::Json& data, std::string_view member, int& value) {
    ReadMember(*this, data, member, value);
}

void ConfigAssetDatabase::ReadValue(const engine::Json& data, std::string_view member, float& value) {
    ReadMember(*this, data, member, value);
}

void ConfigAssetDatabase::ReadValue(const engine::Json& data, std::string_view member, std::string& value) {
    ReadMember(*this, data, member, value);
}

void ConfigAssetDatabase::ReadValue(const engine::Json& data, std::string_view member,
                                    std::vector<std::string>& value) {
    ReadMember(*this, data, member, value);
}

void ConfigAssetDatabase::WrongKind(std::string_view context) const {
    Error("Config asset '" + std::string(context) + "' is not of the kind expected there");
}

std::shared_ptr<ConfigAsset> ConfigAssetDatabase::Load(std::string_view name) {
    // A cached null counts as a hit, so an asset that failed to build is neither read nor reported
    // again.
    if (auto it = _loaded.find(name); it != _loaded.end()) {
        return it->second;
    }
    const std::string key(name);
    // An asset enters _loaded only after it is built, so a name still on the stack means a cycle,
    // direct or through others. The inner reference becomes null and the outer build goes on.
    if (std::find(_loading.begin(), _loading.end(), key) != _loading.end()) {
        Error("Config asset " + Quoted(key) + " refers to itself");
        return nullptr;
    }
    // Names come from our own assets, but still never leave the asset folder.
    if (key.empty() || key.size() > MaxNameLength || key.find('/') != std::string::npos ||
        key.find('\\') != std::string::npos || key.find("..") != std::string::npos) {
        Error("Config asset name " + Quoted(key) + " is not a plain name");
        return nullptr;
    }
    const std::filesystem::path path = _folder / (key + ".json");
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        Error("Config asset '" + key + "' not found: " + path.string());
        return nullptr;
    }
    // When the size cannot be read, file_size returns the largest possible value, so the file is
    // refused here as well. The shift by 20 turns bytes into MiB for the message.
    if (std::filesystem::file_size(path, status) > MaxFileBytes) {
        Error("Config asset '" + key + "': " + path.string() + " is larger than " + std::to_string(MaxFileBytes >> 20) +
              " MiB, the limit for configuration files");
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Error("Config asset '" + key + "' cannot be read: " + path.string());
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    const std::optional<engine::Json> data = engine::TryParseJson(text.str(), &error);
    if (!data) {
        // The name is not on the stack yet, so Error would put the referring asset's file in
        // front; the path is written directly instead.
        engine::Console::Error(path.string() + ": Config asset '" + key + "' " + error);
        return nullptr;
    }
    // Must surround Build, because nested loads and messages rely on the stack. Build turns
    // standard exceptions into null, so the pop still follows them.
    _loading.push_back(key);
    auto asset = Build(*data, key);
    _loading.pop_back();
    if (asset) {
        // Set after the factory returns, so the name is still empty while the asset is being
        // built.
        asset->_assetName = key;
    }
    // Stores null too, when the build failed. Later loads share the same object.
    _loaded.emplace(key, asset);
    return asset;
}

// A string refers to a shared asset by name, while an object is built afresh on each call and is
// not cached. Null means no asset and is not an error.
std::shared_ptr<ConfigAsset> ConfigAssetDatabase::Read(const engine::Json& value, std::string_view context) {
    if (value.is_null()) {
        return nullptr;
    }
    if (value.is_string()) {
        return Load(value.get<std::string>());
    }
    if (value.is_object()) {
        return Build(value, context);
    }
    Error("Config member '" + std::string(context) + "' is neither an asset name nor an asset");
    return nullptr;
}

std::shared_ptr<ConfigAsset> ConfigAssetDatabase::Build(const engine::Json& data, std::string_view context) {
    if (!data.is_object()) {
        Error("Config asset '" + std::string(context) + "' is not a JSON object");
        return nullptr;
    }
    auto tag = data.find("type");
    if (tag == data.end() || !tag->is_string()) {
        Error("Config asset '" + std::string(context) + "' has no \"type\" tag");
        return nullptr;
    }
    const auto& factories = Factories();
    auto factory = factories.find(tag->get<std::string>());
    if (factory == factories.end()) {
        Error("Config asset '" + std::string(context) + "' has the unknown type " +
              Quoted(tag->get_ref<const std::string&>()));
        return nullptr;
    }
    try {
        // The factory may read further assets through this database, so Build can be re-entered
        // before it returns.
        return factory->second(data, *this);
    } catch (const std::exception& error) {
        Error("Config asset '" + std::string(context) + "' could not be built: " + error.what());
        return nullptr;
    }
}

}  // namespace Orvane
