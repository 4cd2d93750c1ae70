/*
 * Keeps the level progress in memory and writes it through the data manager as one JSON record.
 * Initialize loads the record; until then both reads and writes throw. Reads go through FindMode
 * and leave the record as it is, while changes go through EnsureMode or EnsureLevel, which add
 * what is absent, and end in Save. A mode stores no count of open levels: the length of its level
 * list is that count, so adding an entry opens a level.
 */
#include "economy/progress/LevelManagerData.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/data/IDataManager.h"
#include "platform/core/Json.h"

namespace Orvane {
namespace {

using Internal::LevelData;
using Internal::LevelModeData;

std::int32_t ReadInt(const engine::Json& value, const char* what) {
    if (!value.is_number_integer()) {
        throw std::invalid_argument(std::string("\"") + what + "\" is not an integer");
    }
    // The range is checked before narrowing, as a cast alone could turn 4294967297 into 1.
    // Unsigned values are compared as unsigned, since one above the signed 64-bit range could
    // otherwise read as negative and pass.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}
                          : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) {
        throw std::invalid_argument(std::string("\"") + what + "\" is out of range");
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

bool ReadBool(const engine::Json& value, const char* what) {
    // Numbers are refused too: 0 or 1 does not stand in for false or true.
    if (!value.is_boolean()) {
        throw std::invalid_argument(std::string("\"") + what + "\" is not a bool");
    }
    return value.get<bool>();
}

// A member that is absent or null keeps its default.
const engine::Json* Member(const engine::Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

LevelData ReadLevelData(const engine::Json& json) {
    if (!json.is_object()) {
        throw std::invalid_argument("a level entry is not an object");
    }
    LevelData level;
    if (const auto* v = Member(json, "stars")) level.Stars = ReadInt(*v, "stars");
    if (const auto* v = Member(json, "scores")) level.Scores = ReadInt(*v, "scores");
    if (const auto* v = Member(json, "is_rewarded")) level.IsRewarded = ReadBool(*v, "is_rewarded");
    return level;
}

LevelModeData ReadModeData(const engine::Json& json) {
    if (!json.is_object()) {
        throw std::invalid_argument("a mode entry is not an object");
    }
    LevelModeData mode;
    if (const auto* v = Member(json, "is_unlocked")) mode.IsUnlocked = ReadBool(*v, "is_unlocked");
    if (const auto* levels = Member(json, "levels")) {
        if (!levels->is_array()) {
            throw std::invalid_argument("\"levels\" is not an array");
        }
        // Set before the loop so that an empty array gives an empty list, while an absent or null
        // one leaves the list unset. to_json keeps the same distinction by writing null for an
        // unset list.
        mode.Levels.emplace();
        for (const auto& level : *levels) {
            mode.Levels->push_back(ReadLevelData(level));
        }
    }
    return mode;
}

}  // namespace

// The member names must match those read by from_json, ReadModeData and ReadLevelData; a renamed
// one would read as absent and fall back to its default.
void to_json(engine::Json& json, const LevelManagerData::Data& data) {
    json = engine::Json::object();
    if (!data.Modes) {
        json["modes"] = nullptr;
        return;
    }
    engine::Json modes = engine::Json::object();
    for (const auto& [id, mode] : *data.Modes) {
        engine::Json entry = engine::Json::object();
        entry["is_unlocked"] = mode.IsUnlocked;
        if (mode.Levels) {
            engine::Json levels = engine::Json::array();
            for (const auto& level : *mode.Levels) {
                levels.push_back({{"stars", level.Stars}, {"scores", level.Scores}, {"is_rewarded", level.IsRewarded}});
            }
            entry["levels"] = std::move(levels);
        } else {
            entry["levels"] = nullptr;
        }
        modes[id] = std::move(entry);
    }
    json["modes"] = std::move(modes);
}

void from_json(const engine::Json& json, LevelManagerData::Data& data) {
    if (!json.is_object()) {
        throw std::invalid_argument("the level progress record is not an object");
    }
    // Clears earlier content first, so modes missing from the JSON do not linger. If a later entry
    // is malformed the exception leaves data partly filled.
    data = {};
    const auto* modes = Member(json, "modes");
    if (modes == nullptr) {
        return;
    }
    if (!modes->is_object()) {
        throw std::invalid_argument("\"modes\" is not an object");
    }
    data.Modes.emplace();
    for (const auto& [id, mode] : modes->items()) {
        data.Modes->emplace_back(id, ReadModeData(mode));
    }
}

LevelManagerData::LevelManagerData(std::shared_ptr<IDataManager> dataManager) : _dataManager(std::move(dataManager)) {
    if (!_dataManager) {
        throw std::invalid_argument("LevelManagerData needs a data manager");
    }
}

engine::Task<> LevelManagerData::Initialize() {
    co_await _dataManager->Initialize();
    // The empty Data is the fallback handed to Get. Assigning _data is what makes the other
    // methods usable, so it comes after the data manager has been initialized.
    _data = std::make_unique<Data>(_dataManager->Get(Key, Data{}));
}

LevelManagerData::Data& LevelManagerData::Record() {
    // Writing before the record is loaded would replace the player's saved progress.
    if (!_data) {
        throw std::logic_error("The level progress is used before LevelManagerData::Initialize has completed");
    }
    return *_data;
}

// Null means that the mode has no entry; unlike EnsureMode this adds none, so a query cannot
// change what is saved later.
const Internal::LevelModeData* LevelManagerData::FindMode(std::string_view mode) const {
    if (!_data) {
        throw std::logic_error("The level progress is used before LevelManagerData::Initialize has completed");
    }
    if (!_data->Modes) {
        return nullptr;
    }
    for (const auto& [id, entry] : *_data->Modes) {
        if (id == mode) {
            return &entry;
        }
    }
    return nullptr;
}

Internal::LevelData LevelManagerData::ReadLevel(std::string_view mode, std::int32_t level) const {
    const auto* entry = FindMode(mode);
    // With three stored levels, indices 0 to 2 are read and index 3 or -1 gives the defaults. The
    // sign is tested before the cast to an unsigned size.
    if (entry == nullptr || !entry->Levels || level < 0 || static_cast<std::size_t>(level) >= entry->Levels->size()) {
        return {};
    }
    return (*entry->Levels)[static_cast<std::size_t>(level)];
}

Internal::LevelModeData& LevelManagerData::EnsureMode(std::string_view mode) {
    auto& modes = Record().Modes;
    if (!modes) {
        modes.emplace();
    }
    for (auto& [id, entry] : *modes) {
        if (id == mode) {
            return entry;
        }
    }
    // The new entry starts with default values and is saved only when the caller calls Save. Use
    // the returned reference before another mode is added, as the list may then move its entries.
    return modes->emplace_back(std::string(mode), LevelModeData{}).second;
}

// Makes sure that the level has an entry and returns it, or null for a negative index. The mode
// and its list are created even then, so -1 leaves an existing list as it is and gives a new mode
// an empty one.
Internal::LevelData* LevelManagerData::EnsureLevel(std::string_view mode, std::int32_t level) {
    auto& entry = EnsureMode(mode);
    if (!entry.Levels) {
        entry.Levels.emplace();
    }
    if (level < 0) {
        return nullptr;
    }
    if (entry.Levels->size() <= static_cast<std::size_t>(level)) {
        // Fills the gap with defaults: asking for level 4 in a list of 2 adds levels 2, 3 and 4,
        // so all of them count as open. The list only grows here, which is why levels do not close
        // again.
        entry.Levels->resize(static_cast<std::size_t>(level) + 1);
    }
    return &(*entry.Levels)[static_cast<std::size_t>(level)];
}

// Writes the whole record, not just the changed mode.
void LevelManagerData::Save() { _dataManager->Set(Key, Record()); }

bool LevelManagerData::IsModeUnlocked(std::string_view mode) const {
    const auto* entry = FindMode(mode);
    // This flag is independent of the level list: opening levels does not set it, and UnlockMode
    // opens no level.
    return entry != nullptr && entry->IsUnlocked;
}

void LevelManagerData::UnlockMode(std::string_view mode) {
    EnsureMode(mode).IsUnlocked = true;
    Save();
}

std::int32_t LevelManagerData::GetUnlockedLevels(std::string_view mode) const {
    const auto* entry = FindMode(mode);
    if (entry == nullptr || !entry->Levels) {
        return 0;
    }
    // The size is capped before the cast so that the result cannot turn negative.
    return static_cast<std::int32_t>(
        std::min<std::size_t>(entry->Levels->size(), std::size_t{std::numeric_limits<std::int32_t>::max()}));
}

std::int32_t LevelManagerData::GetStars(std::string_view mode, std::int32_t level) const {
    return ReadLevel(mode, level).Stars;
}

std::int32_t LevelManagerData::GetScores(std::string_view mode, std::int32_t level) const {
    return ReadLevel(mode, level).Scores;
}

bool LevelManagerData::IsRewarded(std::string_view mode, std::int32_t level) const {
    return ReadLevel(mode, level).IsRewarded;
}

void LevelManagerData::UnlockLevels(std::string_view mode, std::int32_t level) {
    // The returned entry is not needed, as its existence is what opens the level. An index below
    // the current length changes nothing but still saves.
    EnsureLevel(mode, level);
    Save();
}

void LevelManagerData::CompleteLevel(std::string_view mode, std::int32_t level, std::int32_t stars, std::int32_t scores,
                                     bool isLastLevel) {
    if (auto* entry = EnsureLevel(mode, level)) {
        // Stars and scores are compared separately, so the stored pair may come from two runs: 2
        // stars and 500 points, followed by 1 star and 800, leave 2 and 800.
        entry->Stars = std::max(entry->Stars, stars);
        entry->Scores = std::max(entry->Scores, scores);
    }
    // The limit test keeps level + 1 from overflowing. Opening the next level may move the list,
    // so the entry above must not be used after this point.
    if (!isLastLevel && level < std::numeric_limits<std::int32_t>::max()) {
        EnsureLevel(mode, level + 1);
    }
    Save();
}

void LevelManagerData::ClaimRewards(std::string_view mode, std::int32_t level, bool isRewarded) {
    // Like any write to a level, this opens it and those before it if they were not open yet.
    if (auto* entry = EnsureLevel(mode, level)) {
        entry->IsRewarded = isRewarded;
    }
    Save();
}

}  // namespace Orvane
