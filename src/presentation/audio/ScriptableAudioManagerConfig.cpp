/*
 * Turns a JSON asset into the sound table that the audio manager is built from. FromJson reads the
 * id type and the entries, loads the clips, then lets RebuildEntries put the table into the order
 * of the registered enumeration. CreateInitializer later hands the asset to a new AudioManager as
 * its configuration, and Infos gives out the entries by id. The id type must be registered in
 * SoundIdTypes before FromJson runs, or the table stays empty.
 */
#include "presentation/audio/ScriptableAudioManagerConfig.h"

#include <fstream>
#include <sstream>

#include "core/config/ConfigAssetDatabase.h"
#include "core/data/IDataManager.h"
#include "core/json/JsonReader.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Json.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/SoundIdTypes.h"

namespace Orvane {
namespace {

// Only paths inside the asset folder: designer data must not reach elsewhere on the disk.
bool IsPlainRelative(const std::filesystem::path& path) {
    // An empty name would resolve to the asset folder itself. The root checks go beyond
    // is_absolute because on Windows "C:a.wav" and "/a.wav" are not absolute, yet joining them to
    // the folder can leave it.
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    for (const auto& part : path) {
        // Whole components are compared: "a..b.wav" passes, while "sounds/../click.wav" is refused
        // even though it would stay inside.
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::optional<engine::Json> ReadEntryFile(const std::filesystem::path& assetFolder, const std::string& name,
                                          ConfigAssetDatabase& database) {
    if (!IsPlainRelative(name)) {
        database.Error("Audio config: entry file '" + name + "' is not a path inside the asset folder");
        return std::nullopt;
    }
    std::ifstream file(assetFolder / name, std::ios::binary);
    if (!file) {
        database.Error("Audio config: entry file '" + name + "' not found in " + assetFolder.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto json = engine::TryParseJson(text.str());
    // A syntax error, an empty file and a valid document such as {} all end here, so a returned
    // value is always an array.
    if (!json || !json->is_array()) {
        database.Error("Audio config: entry file '" + name + "' is not a JSON array");
        return std::nullopt;
    }
    return json;
}

}  // namespace

// The clip was given to the constructor, so the task is already complete and nothing is read from
// disk. Its result is null for an entry without a clip.
engine::Task<std::shared_ptr<engine::AudioClip>> ScriptableAudioManagerConfigImpl::AudioEntry::Load() const {
    return engine::Task<std::shared_ptr<engine::AudioClip>>::FromResult(_clip);
}

// Takes the entries as they are, without RebuildEntries, so nulls, duplicates and any order are
// possible until that is called.
ScriptableAudioManagerConfigImpl::ScriptableAudioManagerConfigImpl(std::string dataKey, std::string idType,
                                                                   std::vector<std::shared_ptr<AudioEntry>> entries)
    : _dataKey(std::move(dataKey)), _idType(std::move(idType)), _entries(std::move(entries)) {}

AudioInfos ScriptableAudioManagerConfigImpl::Infos() const {
    AudioInfos infos;
    for (const auto& entry : _entries) {
        if (!entry) {
            continue;
        }
        bool replaced = false;
        // A repeated id keeps its first position but takes the later entry: A1, B, A2 gives A2, B.
        // RebuildEntries lets the last match win too.
        for (auto& [id, info] : infos) {
            if (id == entry->Id()) {
                info = entry;
                replaced = true;
            }
        }
        if (!replaced) {
            infos.emplace_back(entry->Id(), entry);
        }
    }
    return infos;
}

// The position in this list is the index that CreateInitializer reads, so change both together.
std::vector<const Type*> ScriptableAudioManagerConfigImpl::DependentServices() const {
    return {&Type::Of<IDataManager>()};
}

std::shared_ptr<IServiceInitializer> ScriptableAudioManagerConfigImpl::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    auto dataManager = Dependency<IDataManager>(services, 0);
    auto manager = std::make_shared<AudioManager>(dataManager, *this);
    // The lambda holds its own shared pointer, so the manager lives for as long as the initializer
    // may still start it.
    return std::make_shared<ServiceInitializer>(manager, [manager] { return manager->Initialize(); });
}

void ScriptableAudioManagerConfigImpl::RebuildEntries() {
    const SoundIdTypes::Entry* type = SoundIdTypes::Find(_idType);
    if (type == nullptr) {
        _entries.clear();
        return;
    }
    std::vector<std::shared_ptr<AudioEntry>> rebuilt;
    rebuilt.reserve(type->values.size());
    for (const auto& [value, name] : type->values) {
        const SoundId id(*type->type, value);
        std::shared_ptr<AudioEntry> found;
        for (const auto& entry : _entries) {
            if (entry && entry->Id() == id) {
                found = entry;
            }
        }
        // A reused entry is the same object, not a copy, so pointers taken earlier from Entries()
        // or Infos() still refer to it.
        rebuilt.push_back(found ? found : std::make_shared<AudioEntry>(id));
    }
    _entries = std::move(rebuilt);
}

std::shared_ptr<ConfigAsset> ScriptableAudioManagerConfigImpl::FromJson(const engine::Json& data,
                                                                        ConfigAssetDatabase& database,
                                                                        const std::filesystem::path& assetFolder) {
    auto asset = std::make_shared<ScriptableAudioManagerConfigImpl>();
    database.ReadValue(data, "_dataKey", asset->_dataKey);
    database.ReadValue(data, "_idType", asset->_idType);
    const SoundIdTypes::Entry* type = SoundIdTypes::Find(asset->_idType);
    if (type == nullptr) {
        database.Error("Audio config: '" + asset->_idType + "' is no registered sound id type; the table is empty");
        return asset;
    }

    std::optional<engine::Json> list;
    // Without an _entries member the list stays unset and no error is logged; RebuildEntries then
    // fills the table with default entries.
    if (auto member = data.find("_entries"); member != data.end()) {
        if (member->is_string()) {
            list = ReadEntryFile(assetFolder, member->get<std::string>(), database);
        } else if (member->is_array()) {
            list = *member;
        } else {
            database.Error("Audio config: _entries must be an array or the name of a file holding one");
        }
    }
    for (const engine::Json& item : list ? *list : engine::Json::array()) {
        const auto id = item.is_object() ? item.find("_id") : item.end();
        if (id == item.end()) {
            database.Error("Audio config: an entry without _id is dropped: " + engine::JsonExcerpt(item));
            continue;
        }
        std::optional<std::int64_t> value;
        for (const auto& [number, name] : type->values) {
            std::int32_t given = 0;
            // With rows 0 Click and 2 Win, both "Win" and 2 select the value 2. Names must match
            // exactly, including case.
            if ((id->is_string() && id->get<std::string>() == name) ||
                (Orvane::JsonReader::TryInt(*id, given) && given == number)) {
                value = number;
            }
        }
        if (!value) {
            database.Error("Audio config: " + engine::JsonExcerpt(*id) + " is not a value of " + type->name +
                           "; dropped");
            continue;
        }
        float volume = 1.0f;
        float lockDuration = 0.0f;
        std::string clipPath;
        database.ReadValue(item, "_volume", volume);
        database.ReadValue(item, "_lockDuration", lockDuration);
        database.ReadValue(item, "_clip", clipPath);
        std::shared_ptr<engine::AudioClip> clip;
        if (!clipPath.empty()) {
            if (!IsPlainRelative(clipPath)) {
                database.Error("Audio config: clip '" + clipPath + "' is not a path inside the asset folder");
            } else {
                clip = engine::AudioClip::Load(assetFolder / clipPath);
                if (!clip) {
                    database.Error("Audio config: clip '" + clipPath + "' could not be loaded");
                }
            }
        }
        asset->_entries.push_back(
            std::make_shared<AudioEntry>(SoundId(*type->type, *value), std::move(clip), volume, lockDuration));
    }
    // The pushed entries are in file order and may repeat. With the values 0, 1 and 2, a file
    // listing 2, 0, 2 ends as its 0, a new default 1 and the second 2.
    asset->RebuildEntries();
    return asset;
}

}  // namespace Orvane
