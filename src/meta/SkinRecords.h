#pragma once

#include <functional>
#include <vector>

#include "platform/core/JsonFwd.h"

namespace App::Internal {

// The shape both skin records share: {"<current>": skin, "ownedSkins": [skin, ...]}, skins as
// their integers.
void WriteSkinNumbers(engine::Json& json, const char* currentName, int current, const std::vector<int>& owned);
// Keeps what is valid: an unknown current skin (isSkin false) reads as the default, unknown owned
// entries are dropped, a missing list reads as the default list; every problem is logged.
void ReadSkinNumbers(const engine::Json& json, const char* record, const char* currentName, int& current,
                     std::vector<int>& owned, const std::function<bool(int)>& isSkin);

template <class Skin>
void WriteSkinRecord(engine::Json& json, const char* currentName, Skin current, const std::vector<Skin>& owned) {
    std::vector<int> numbers;
    numbers.reserve(owned.size());
    for (Skin skin : owned) {
        numbers.push_back(static_cast<int>(skin));
    }
    WriteSkinNumbers(json, currentName, static_cast<int>(current), numbers);
}

template <class Skin>
void ReadSkinRecord(const engine::Json& json, const char* record, const char* currentName, Skin& current,
                    std::vector<Skin>& owned) {
    int currentNumber = static_cast<int>(current);
    std::vector<int> numbers;
    numbers.reserve(owned.size());
    for (Skin skin : owned) {
        numbers.push_back(static_cast<int>(skin));
    }
    ReadSkinNumbers(json, record, currentName, currentNumber, numbers,
                    [](int number) { return IsDefined(static_cast<Skin>(number)); });
    current = static_cast<Skin>(currentNumber);
    owned.clear();
    for (int number : numbers) {
        owned.push_back(static_cast<Skin>(number));
    }
}

}  // namespace App::Internal
