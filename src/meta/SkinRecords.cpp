/*
 * Converts a current skin and a list of owned skins, both as plain integers, to and from one JSON
 * object. Writing replaces whatever the target held; reading edits the caller's values in place,
 * so what they hold beforehand serves as the defaults. Faults gather in one reader and are
 * reported together at the end.
 */
#include "meta/SkinRecords.h"

#include "core/data/JsonRecord.h"
#include "core/json/JsonReader.h"
#include "platform/core/Json.h"

namespace App::Internal {

void WriteSkinNumbers(engine::Json& json, const char* currentName, int current, const std::vector<int>& owned) {
    engine::Json list = engine::Json::array();
    for (int skin : owned) {
        list.push_back(skin);
    }
    json = engine::Json::object();
    json[currentName] = current;
    json["ownedSkins"] = std::move(list);
}

void ReadSkinNumbers(const engine::Json& json, const char* record, const char* currentName, int& current,
                     std::vector<int>& owned, const std::function<bool(int)>& isSkin) {
    Orvane::JsonReader reader;
    if (reader.ExpectObject(json)) {
        if (const engine::Json* value = reader.Member(json, currentName)) {
            int number = 0;
            if (!Orvane::JsonReader::TryInt(*value, number) || !isSkin(number)) {
                reader.WrongKind(currentName, "a skin number", *value);
            } else {
                current = number;
            }
        }
        if (const engine::Json* list = reader.RequiredArray(json, "ownedSkins")) {
            // Cleared only once a list is found: without one the caller's entries stay, while an
            // empty array leaves no owned skins. If isSkin accepts 1 and 2 but not 99, [1, 99, 2]
            // gives {1, 2}; repeated skins are kept.
            owned.clear();
            for (std::size_t i = 0; i < list->size(); ++i) {
                int number = 0;
                if (Orvane::JsonReader::TryInt((*list)[i], number) && isSkin(number)) {
                    owned.push_back(number);
                } else {
                    reader.ReportAt(reader.ElementPath("ownedSkins", i),
                                    "drops the owned skin " + engine::JsonExcerpt((*list)[i]));
                }
            }
        }
    }
    Orvane::ReportRecordFaults(reader, record);
}

}  // namespace App::Internal
