/*
 * Supplies the hero bonus table and maps skins to inventory item ids. The table has two sources: a
 * built-in one, and one loaded from JSON that is kept for the whole process and takes precedence
 * until it is reset. A load starts from the built-in entries and replaces those the file describes
 * correctly, so a partial file still gives a full table.
 */
#include "meta/SkinHelper.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/json/JsonReader.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"

namespace App {
namespace {

// Shared by reading, loading and resetting. An empty optional means that the built-in table
// applies.
std::optional<OrderedMap<CharacterSkin, SkinConfig>>& Loaded() {
    static std::optional<OrderedMap<CharacterSkin, SkinConfig>> table;
    return table;
}

// One entry of the designers' table; nothing (with a reason) when it is faulty.
std::optional<std::pair<CharacterSkin, SkinConfig>> ReadEntry(const engine::Json& entry, std::string& fault) {
    CharacterSkin skin{};
    // An entry that is not an object and one without "skin" both end up as entry.end(), so the
    // next test handles them together. It checks for a string before get<std::string>, which would
    // throw on another kind.
    const auto name = entry.is_object() ? entry.find("skin") : entry.end();
    if (name == entry.end() || !name->is_string() || !TryParse(name->get<std::string>(), skin)) {
        fault = "an entry names no hero skin";
        return std::nullopt;
    }
    // Starts from zeros, not from the skin's built-in bonuses. An Artemis entry with only
    // "rewardCoinPercent": 30 therefore loses the built-in Shield and the extra revive.
    SkinConfig config;
    // Set in advance so that each early return below carries a reason; success clears it at the
    // end.
    fault = "the entry of " + ToString(skin) + " is faulty";
    if (auto percent = entry.find("rewardCoinPercent"); percent != entry.end()) {
        if (!percent->is_number()) {
            return std::nullopt;
        }
        config.rewardCoinPercent = percent->get<float>();
    }
    if (auto revive = entry.find("rewardReviveTime"); revive != entry.end()) {
        if (!Orvane::JsonReader::TryInt(*revive, config.rewardReviveTime)) {
            return std::nullopt;
        }
    }
    // A null counts as absent and leaves the boosters unset, while {} gives a map that is present
    // but empty.
    if (auto boosters = entry.find("rewardBoosters"); boosters != entry.end() && !boosters->is_null()) {
        if (!boosters->is_object()) {
            return std::nullopt;
        }
        OrderedMap<BoosterType, int> map;
        for (const auto& [kind, count] : boosters->items()) {
            BoosterType type{};
            std::int32_t value = 0;
            // One bad booster rejects the whole entry, so a skin does not get half of its bonuses.
            if (!TryParse(kind, type) || !Orvane::JsonReader::TryInt(count, value) || map.Contains(type)) {
                return std::nullopt;
            }
            map.Add(type, value);
        }
        config.rewardBoosters = std::move(map);
    }
    fault.clear();
    return std::make_pair(skin, std::move(config));
}

}  // namespace

// Being [[noreturn]], it lets both ItemId overloads end without a return value.
void ThrowSkinOutOfRange() {
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'skin')");
}

OrderedMap<CharacterSkin, SkinConfig> SkinHelper::SkinConfigs() { return Loaded() ? *Loaded() : DefaultSkinConfigs(); }

void SkinHelper::ResetSkinConfigs() { Loaded().reset(); }

bool SkinHelper::LoadSkinConfigs(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const auto json = file ? engine::TryParseJson(text.str()) : std::nullopt;
    const auto skins = json && json->is_object() ? json->find("skins") : engine::Json::const_iterator{};
    // The order matters: without an object, skins is only a default iterator and must not be
    // compared with end().
    if (!json || !json->is_object() || skins == json->end() || !skins->is_array()) {
        engine::Console::Error("Hero skin table " + path.string() +
                               " is missing or not {\"skins\": [...]}; using the built-in one");
        return false;
    }
    // Starting from the built-in table, not the loaded one, keeps an earlier load from leaking
    // into this one.
    auto table = DefaultSkinConfigs();
    bool clean = true;
    for (const engine::Json& entry : *skins) {
        std::string fault;
        if (auto read = ReadEntry(entry, fault)) {
            // If a skin is listed twice, the later valid entry wins.
            table.Set(read->first, std::move(read->second));
        } else {
            engine::Console::Error("Hero skin table " + path.string() + ": " + fault + "; it keeps its built-in entry");
            clean = false;
        }
    }
    // Stored even when some entries were faulty, so a false answer can still mean that the valid
    // entries took effect.
    Loaded() = std::move(table);
    return clean;
}

OrderedMap<CharacterSkin, SkinConfig> SkinHelper::DefaultSkinConfigs() {
    const OrderedMap<BoosterType, int> shield{{BoosterType::Shield, 1}};
    // The values are coin percent, boosters and revives: Artemis gets 25 percent, one Shield and
    // one extra revive.
    return {
        {CharacterSkin::Zoro, {0.0f, std::nullopt, 0}},     {CharacterSkin::Helmer, {10.0f, std::nullopt, 0}},
        {CharacterSkin::Serena, {5.0f, std::nullopt, 0}},   {CharacterSkin::Artemis, {25.0f, shield, 1}},
        {CharacterSkin::Louisa, {15.0f, std::nullopt, 0}},  {CharacterSkin::Oriana, {25.0f, shield, 0}},
        {CharacterSkin::Barnaby, {20.0f, std::nullopt, 0}},
    };
}

// The ids are literals, so the returned view stays valid. A new skin needs its own case, or it
// reaches the throw below.
std::string_view SkinHelper::ItemId(CharacterSkin skin) {
    switch (skin) {
        case CharacterSkin::Zoro:
            return "skin_hero_0";
        case CharacterSkin::Helmer:
            return "skin_hero_2";
        case CharacterSkin::Serena:
            return "skin_hero_1";
        case CharacterSkin::Artemis:
            return "skin_hero_6";
        case CharacterSkin::Louisa:
            return "skin_hero_3";
        case CharacterSkin::Oriana:
            return "skin_hero_5";
        case CharacterSkin::Barnaby:
            return "skin_hero_4";
    }
    ThrowSkinOutOfRange();
}

// Keep these pairs explicit: Duck is 4 and Pig is 3, so the number cannot be worked out from the
// order of the cases.
std::string_view SkinHelper::ItemId(BombSkin skin) {
    switch (skin) {
        case BombSkin::Default:
            return "skin_bomb_0";
        case BombSkin::Skull:
            return "skin_bomb_1";
        case BombSkin::Purple:
            return "skin_bomb_2";
        case BombSkin::Duck:
            return "skin_bomb_4";
        case BombSkin::Pig:
            return "skin_bomb_3";
        case BombSkin::Blue:
            return "skin_bomb_6";
        case BombSkin::Prismel:
            return "skin_bomb_7";
        case BombSkin::Frog:
            return "skin_bomb_5";
    }
    ThrowSkinOutOfRange();
}

}  // namespace App
