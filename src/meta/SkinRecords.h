#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "meta/MetaRecords.h"
#include "platform/core/Json.h"
#include "presentation/RecordReader.h"

namespace App::Internal {

// The shape both skin records share: {"<current>": skin, "ownedSkins": [skin, ...]}, skins as
// their integers.
template <class Skin>
void WriteSkinRecord(engine::Json& json, const char* currentName, Skin current, const std::vector<Skin>& owned) {
    engine::Json list = engine::Json::array();
    for (Skin skin : owned) {
        list.push_back(static_cast<std::int32_t>(skin));
    }
    json = engine::Json::object();
    json[currentName] = static_cast<std::int32_t>(current);
    json["ownedSkins"] = std::move(list);
}

// Keeps what is valid: an unknown current skin reads as the default, unknown owned entries are
// dropped, a missing list reads as the default list; every problem is logged.
template <class Skin>
void ReadSkinRecord(const engine::Json& json, const char* record, const char* currentName, Skin& current,
                    std::vector<Skin>& owned) {
    Orvane::Internal::RecordReader reader(json, record);
    if (const engine::Json* value = reader.Member(currentName)) {
        if (!ReadEnumValue(*value, current)) {
            reader.Wrong(currentName, *value);
        }
    }
    if (const engine::Json* list = reader.Member("ownedSkins")) {
        if (!list->is_array()) {
            reader.Wrong("ownedSkins", *list);
        } else {
            owned.clear();
            for (const engine::Json& entry : *list) {
                Skin skin{};
                if (ReadEnumValue(entry, skin)) {
                    owned.push_back(skin);
                } else {
                    reader.Report("drops the owned skin " + engine::JsonExcerpt(entry));
                }
            }
        }
    }
    reader.Finish();
}

}  // namespace App::Internal
