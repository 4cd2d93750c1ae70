/*
 * Looks up a tileset's offset by name and registers the loader that builds the table from JSON.
 * The loader drops bad entries one at a time and still returns an asset, so a tileset whose entry
 * was dropped later takes the fallback path of GetOffset.
 */
#include "kit/tiles/TilesetOffset.h"

#include <cstdint>
#include <limits>

#include "core/config/ConfigAssetDatabase.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"
#include "platform/tilemap/Tileset.h"

namespace Orvane {

namespace {

// Expects an integer value, which the caller checks first. Unsigned numbers are compared as
// unsigned, because 18446744073709551615 read as a signed 64-bit number would become -1 and seem
// to fit.
bool FitsInt(const engine::Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    const std::int64_t number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

}  // namespace

int TilesetOffset::GetOffset(const engine::Tileset* tileset) const {
    if (tileset != nullptr) {
        for (const Data& entry : _data) {
            if (entry.tileset == tileset->Name()) {
                return entry.offset;
            }
        }
    }
    const std::string name = tileset != nullptr ? tileset->Name() : std::string("(none)");
    engine::Console::Error("Tileset has no offset entry: " + name);
    return tileset != nullptr ? tileset->Offset() : 0;
}

void TilesetOffset::RegisterAssetType() {
    ConfigAssetDatabase::RegisterType("TilesetOffset", [](const engine::Json& json, ConfigAssetDatabase& database) {
        std::vector<Data> data;
        const auto entries = json.find("_data");
        // A missing _data gives an empty table without an error.
        if (entries != json.end()) {
            if (!entries->is_array()) {
                database.Error("TilesetOffset: _data must be an array");
            } else {
                for (const engine::Json& entry : *entries) {
                    const auto name = entry.is_object() ? entry.find("tileset") : entry.end();
                    const auto offset = entry.is_object() ? entry.find("offset") : entry.end();
                    // The order of these tests matters: name and offset are dereferenced only once
                    // they are known not to be end(), and FitsInt sees only integers.
                    if (!entry.is_object() || name == entry.end() || !name->is_string() || offset == entry.end() ||
                        !offset->is_number_integer() || !FitsInt(*offset)) {
                        database.Error("TilesetOffset: each _data entry needs a string tileset and an int offset");
                        continue;
                    }
                    // Repeated names are kept in file order, and GetOffset takes the first of
                    // them.
                    data.push_back({name->get<std::string>(), offset->get<int>()});
                }
            }
        }
        return std::make_shared<TilesetOffset>(std::move(data));
    });
}

}  // namespace Orvane
