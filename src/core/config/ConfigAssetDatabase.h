#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {

class ConfigAssetDatabase;

// Builds one asset of a "type" tag from its JSON object. Members the asset does not find keep its
// defaults; faults are reported through the database's Warn/Error and never stop loading.
using ConfigAssetFactory =
    std::function<std::shared_ptr<ConfigAsset>(const engine::Json& data, ConfigAssetDatabase& database)>;

// Loads configuration assets from JSON files by name (folder/<name>.json) and keeps each one, so
// every reference to a name shares one object. An asset is an object with a "type" tag naming a
// registered factory; inside an asset, a member that refers to another asset holds either its name
// or an inline asset object.
//
// Faulty data (a missing file, bad JSON, an unknown tag, a reference of the wrong kind) is written to
// the console as an error and the reference reads as empty: loading goes on.
class ConfigAssetDatabase {
public:
    explicit ConfigAssetDatabase(std::filesystem::path folder);

    // Registers the factory of a "type" tag, process-wide; a later registration replaces. The
    // framework's own tags are registered before the first database is made; subsystems add theirs.
    static void RegisterType(std::string tag, ConfigAssetFactory factory);

    // The asset called name, loaded on first use; nullptr when it cannot be loaded.
    std::shared_ptr<ConfigAsset> Load(std::string_view name);
    template <class T>
    std::shared_ptr<T> Load(std::string_view name);

    // The asset a member value stands for: a name, an inline object, or null/absent for none.
    // context names the member in error messages.
    std::shared_ptr<ConfigAsset> Read(const engine::Json& value, std::string_view context);
    template <class T>
    std::shared_ptr<T> Read(const engine::Json& value, std::string_view context);

    // Reads data[member] into value when present and of the right kind (through JsonReader, so
    // with its rules: whole numbers for int, finite numbers for float); otherwise value keeps its
    // default (a wrong kind is reported).
    void ReadValue(const engine::Json& data, std::string_view member, bool& value);
    void ReadValue(const engine::Json& data, std::string_view member, int& value);
    void ReadValue(const engine::Json& data, std::string_view member, float& value);
    void ReadValue(const engine::Json& data, std::string_view member, std::string& value);
    void ReadValue(const engine::Json& data, std::string_view member, std::vector<std::string>& value);

    // Logs a fault of the data; while an asset is being loaded, the message starts with its file.
    void Error(std::string_view text) const;

    // Configuration files larger than this are refused unread.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{16} << 20;

private:
    [[nodiscard]] std::string FileOf(std::string_view name) const;
    std::shared_ptr<ConfigAsset> Build(const engine::Json& data, std::string_view context);
    void WrongKind(std::string_view context) const;

    std::filesystem::path _folder;
    std::map<std::string, std::shared_ptr<ConfigAsset>, std::less<>> _loaded;
    std::vector<std::string> _loading;  // names being loaded, to refuse a reference cycle
};

template <class T>
std::shared_ptr<T> ConfigAssetDatabase::Load(std::string_view name) {
    auto asset = Load(name);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) {
        WrongKind(name);
    }
    return typed;
}

template <class T>
std::shared_ptr<T> ConfigAssetDatabase::Read(const engine::Json& value, std::string_view context) {
    auto asset = Read(value, context);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) {
        WrongKind(context);
    }
    return typed;
}

}  // namespace Orvane
