#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/common/OrderedMap.h"
#include "gameplay/contracts/BombSkin.h"
#include "gameplay/contracts/BoosterType.h"
#include "gameplay/contracts/CharacterSkin.h"

namespace App {

// The bonuses a hero skin grants in a level.
struct SkinConfig {
    float rewardCoinPercent = 0.0f;                              // percent; nothing reads it
    std::optional<OrderedMap<BoosterType, int>> rewardBoosters;  // added to the hero's stacks
    int rewardReviveTime = 0;                                    // extra revive offers per level

    bool operator==(const SkinConfig&) const = default;
};

struct SkinHelper {
    // The whole hero bonus table, built afresh at every call: the designers' table once
    // LoadSkinConfigs has read one, the built-in one before.
    [[nodiscard]] static OrderedMap<CharacterSkin, SkinConfig> SkinConfigs();
    // The built-in table.
    [[nodiscard]] static OrderedMap<CharacterSkin, SkinConfig> DefaultSkinConfigs();

    // Reads the designers' bonus table for every later SkinConfigs():
    //   {"skins": [{"skin": "Artemis", "rewardCoinPercent": 25, "rewardBoosters": {"Shield": 1},
    //               "rewardReviveTime": 1}, ...]}
    // A skin the file lacks, or whose entry is faulty, keeps its built-in entry; faults are logged
    // and answer false. A missing or unreadable file changes nothing.
    static bool LoadSkinConfigs(const std::filesystem::path& path);
    // Back to the built-in table (tests).
    static void ResetSkinConfigs();

    // The inventory item of a skin ("skin_hero_2" for Helmer); the ids do not follow the
    // enumeration order. Throw std::out_of_range for a value outside the enumeration.
    [[nodiscard]] static std::string_view ItemId(CharacterSkin skin);
    [[nodiscard]] static std::string_view ItemId(BombSkin skin);

    // The skins a record lists as owned beside the inventory, shared by the hero and bomb services.
    template <class Skin>
    [[nodiscard]] static bool Lists(const std::vector<Skin>& owned, Skin skin) {
        return std::find(owned.begin(), owned.end(), skin) != owned.end();
    }
    // Adds or removes skin in the list; the caller has checked that this changes ownership.
    template <class Skin>
    static void SetListed(std::vector<Skin>& owned, Skin skin, bool listed) {
        if (listed) {
            owned.push_back(skin);
        } else if (auto it = std::find(owned.begin(), owned.end(), skin); it != owned.end()) {
            owned.erase(it);
        }
    }
};

// The argument-out-of-range error of the skin services.
[[noreturn]] void ThrowSkinOutOfRange();

}  // namespace App
