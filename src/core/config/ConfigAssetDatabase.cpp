#include "core/config/ConfigAssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/config/CoreConfigTypes.h"
#include "platform/core/Console.h"

namespace Orvane {
namespace {

std::map<std::string, ConfigAssetFactory, std::less<>>& Factories() {
    static std::map<std::string, ConfigAssetFactory, std::less<>> factories;
    return factories;
}

}  // namespace

ConfigAssetDatabase::ConfigAssetDatabase(std::filesystem::path folder) : _folder(std::move(folder)) {
    Internal::RegisterCoreConfigTypes();
}

void ConfigAssetDatabase::RegisterType(std::string tag, ConfigAssetFactory factory) {
    Factories()[std::move(tag)] = std::move(factory);
}

void ConfigAssetDatabase::Error(std::string_view text) const { engine::Console::Error(text); }

void ConfigAssetDatabase::WrongKind(std::string_view context) const {
    Error("Config asset '" + std::string(context) + "' is not of the kind expected there");
}

std::shared_ptr<ConfigAsset> ConfigAssetDatabase::Load(std::string_view name) {
    if (auto it = _loaded.find(name); it != _loaded.end()) {
        return it->second;
    }
    const std::string key(name);
    if (std::find(_loading.begin(), _loading.end(), key) != _loading.end()) {
        Error("Config asset '" + key + "' refers to itself");
        return nullptr;
    }
    // Names come from our own assets, but still never leave the asset folder.
    if (key.empty() || key.find('/') != std::string::npos || key.find('\\') != std::string::npos ||
        key.find("..") != std::string::npos) {
        Error("Config asset name '" + key + "' is not a plain name");
        return nullptr;
    }
    std::ifstream file(_folder / (key + ".json"), std::ios::binary);
    if (!file) {
        Error("Config asset '" + key + "' not found in " + _folder.string());
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    const std::optional<engine::Json> data = engine::TryParseJson(text.str());
    if (!data) {
        Error("Config asset '" + key + "' is not valid JSON");
        return nullptr;
    }
    _loading.push_back(key);
    auto asset = Build(*data, key);
    _loading.pop_back();
    if (asset) {
        asset->_assetName = key;
    }
    _loaded.emplace(key, asset);
    return asset;
}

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
        Error("Config asset '" + std::string(context) + "' has the unknown type " + tag->get<std::string>());
        return nullptr;
    }
    try {
        return factory->second(data, *this);
    } catch (const std::exception& error) {
        Error("Config asset '" + std::string(context) + "' could not be built: " + error.what());
        return nullptr;
    }
}

}  // namespace Orvane
