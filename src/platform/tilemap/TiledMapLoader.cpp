/*
 * Turns the JSON text of a Tiled map into a TilemapGroup, or throws an error that names the
 * source. LoadFile gathers the bytes and passes them to Parse, which parses the JSON and runs a
 * new MapReader over the root value. The reader takes the map's size first, then turns the
 * tilesets into sorted id ranges, and then converts the tile layers, which depend on both. The
 * group is a local value returned at the very end, so a failure leaves nothing half loaded.
 */
#include "platform/tilemap/TiledMapLoader.h"

#include "platform/core/Json.h"
#include "platform/tilemap/TileCodec.h"
#include "platform/tilemap/Tileset.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Tiled keeps its flip flags in the top four bits of a global tile id.
constexpr std::uint32_t TiledFlipHorizontal = 0x80000000u;
constexpr std::uint32_t TiledFlipVertical = 0x40000000u;
constexpr std::uint32_t TiledFlipDiagonal = 0x20000000u;
constexpr std::uint32_t TiledRotateHexagonal = 0x10000000u;
constexpr std::uint32_t TiledIdMask = 0x0FFFFFFFu;

// Gives nullopt for anything that is not stored as an integer, including a float such as 2.0.
// Unsigned values above the int64 maximum are clamped to it instead of wrapping to a negative
// number, so a caller's upper limit still refuses them.
std::optional<std::int64_t> ToInteger(const Json& value) {
    // is_number_integer() is also true for unsigned numbers, so the unsigned case has to be tested
    // first.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

// A short description of a value for messages; never dumps a whole array or object.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::null:
            return "null";
        case Json::value_t::string: {
            return "the text " + TextExcerpt(value.get_ref<const std::string&>(), 40);
        }
        default:
            // Numbers and booleans end up here, and their JSON text is short.
            return value.dump();
    }
}

// A value as it would read in the file: texts in quotes, other values as Describe says.
std::string Quote(const Json& value) {
    if (!value.is_string()) {
        return Describe(value);
    }
    const auto& text = value.get_ref<const std::string&>();
    return text.size() <= 40 ? fmt::format("\"{}\"", text) : fmt::format("\"{}...\"", text.substr(0, 40));
}

// Whether a custom property's value is of its declared type; types Tiled may add later pass.
bool FitsPropertyType(std::string_view type, const Json& value) {
    if (type == "string" || type == "color" || type == "file") {
        return value.is_string();
    }
    // Tiled stores an "object" property as the id of the object it refers to, hence a number; a
    // JSON object belongs to "class".
    if (type == "int" || type == "object") {
        return value.is_number_integer();
    }
    // A whole float may be written without a fraction, as 2, so integers pass as well.
    if (type == "float") {
        return value.is_number();
    }
    if (type == "bool") {
        return value.is_boolean();
    }
    if (type == "class") {
        return value.is_object();
    }
    return true;
}

// The global tile ids of one tileset as a half-open range: firstId 1 with 100 tiles has endId 101.
// A tileset without tiles has endId equal to firstId and covers no id.
struct TilesetRange {
    std::shared_ptr<const Tileset> tileset;
    std::int64_t firstId;
    std::int64_t endId;  // one past the last
};

// Reads a single map. Read and ReadTilesets fill the size and the ranges, and _ranges is only ever
// appended to, so a second Read on the same object would still see the first map's tilesets.
class MapReader {
public:
    explicit MapReader(std::string source) : _source(std::move(source)) {}

    TilemapGroup Read(const Json& root);

private:
    // Puts the source name on the message of each check in this class. It never returns, so the
    // code after a failed check may rely on what was checked, such as an optional that holds a
    // value.
    template <typename... Args>
    [[noreturn]] void Fail(fmt::format_string<Args...> pattern, Args&&... args) const {
        throw TiledMapError(_source, fmt::format(pattern, std::forward<Args>(args)...));
    }

    const Json& Require(const Json& object, const char* key, const std::string& where) const;
    std::int64_t ReadInteger(const Json& object, const char* key, const std::string& where, std::int64_t low,
                             std::int64_t high, std::string_view why = {}) const;
    std::string ReadOptionalString(const Json& object, const char* key, const std::string& where) const;
    std::vector<MapProperty> ReadProperties(const Json& object, const std::string& where) const;
    void ReadTilesets(const Json& root, TilemapGroup& group);
    void ReadTileLayer(const Json& layer, std::size_t index, TilemapGroup& group);

    std::string _source;
    // The map's size in cells, which every tile layer has to match.
    int _width = 0;
    int _height = 0;
    std::vector<TilesetRange> _ranges;  // sorted by first id
};

// The result refers into object, so it lives only as long as the parsed document. A key that holds
// null counts as present; checking the type is up to the caller.
const Json& MapReader::Require(const Json& object, const char* key, const std::string& where) const {
    const auto found = object.find(key);
    if (found == object.end()) {
        Fail("{} has no \"{}\" field", where, key);
    }
    return *found;
}

// Both limits are inclusive. The text in why is added to the end of the out-of-range message only.
std::int64_t MapReader::ReadInteger(const Json& object, const char* key, const std::string& where, std::int64_t low,
                                    std::int64_t high, std::string_view why) const {
    const Json& value = Require(object, key, where);
    const std::optional<std::int64_t> number = ToInteger(value);
    if (!number) {
        Fail("{}: \"{}\" must be an integer, not {}", where, key, Describe(value));
    }
    if (*number < low || *number > high) {
        // Prints the JSON value and not *number, which may have been clamped by ToInteger.
        Fail("{}: \"{}\" is {}, outside {} to {}{}", where, key, value.dump(), low, high, why);
    }
    return *number;
}

// An absent key and an empty text give the same result, so callers cannot tell them apart. A null
// is refused, as it is not a text.
std::string MapReader::ReadOptionalString(const Json& object, const char* key, const std::string& where) const {
    const auto found = object.find(key);
    if (found == object.end()) {
        return {};
    }
    if (!found->is_string()) {
        Fail("{}: \"{}\" must be a text, not {}", where, key, Describe(*found));
    }
    return found->get<std::string>();
}

// Keeps the file's order and any repeated names; FindProperty then answers with the first of them.
// Without a "properties" key the list is empty.
std::vector<MapProperty> MapReader::ReadProperties(const Json& object, const std::string& where) const {
    std::vector<MapProperty> properties;
    const auto found = object.find("properties");
    if (found == object.end()) {
        return properties;
    }
    if (!found->is_array()) {
        Fail("{}: \"properties\" must be an array, not {}", where, Describe(*found));
    }
    properties.reserve(found->size());
    for (std::size_t i = 0; i < found->size(); ++i) {
        const Json& entry = (*found)[i];
        const std::string at = fmt::format("{}: property {}", where, i);
        if (!entry.is_object()) {
            Fail("{} must be an object, not {}", at, Describe(entry));
        }
        const Json& name = Require(entry, "name", at);
        if (!name.is_string()) {
            Fail("{}: \"name\" must be a text, not {}", at, Describe(name));
        }
        const Json& value = Require(entry, "value", at);
        MapProperty property{
            .name = name.get<std::string>(), .type = ReadOptionalString(entry, "type", at), .value = {}};
        // An entry without a type counts as a string, and its value is checked as one below.
        if (property.type.empty()) {
            property.type = "string";
        }
        if (!FitsPropertyType(property.type, value)) {
            Fail("{} ('{}'): the value {} is not of its type \"{}\"", at, property.name, Describe(value),
                 property.type);
        }
        property.value = value.dump();
        properties.push_back(std::move(property));
    }
    return properties;
}

// Fills both the group's tileset list and _ranges, in different orders: the group keeps the order
// of the file, while _ranges is sorted for the lookup in ReadTileLayer.
void MapReader::ReadTilesets(const Json& root, TilemapGroup& group) {
    const Json& tilesets = Require(root, "tilesets", "the map");
    if (!tilesets.is_array()) {
        Fail("the map: \"tilesets\" must be an array, not {}", Describe(tilesets));
    }
    for (std::size_t i = 0; i < tilesets.size(); ++i) {
        const Json& entry = tilesets[i];
        std::string where = fmt::format("tileset {}", i);
        if (!entry.is_object()) {
            Fail("{} must be an object, not {}", where, Describe(entry));
        }
        const std::string name = ReadOptionalString(entry, "name", where);
        if (!name.empty()) {
            where = fmt::format("tileset {} ('{}')", i, name);
        }
        // Tested before the id fields, because a reference to an external tileset carries no
        // "tilecount" and would otherwise be reported as a missing field.
        if (entry.contains("source")) {
            Fail("{} refers to the external tileset file {}, which is not supported; embed the tileset in the map",
                 where, Quote(entry["source"]));
        }
        const std::int64_t firstId = ReadInteger(entry, "firstgid", where, 1, TiledIdMask);
        // At most 65535 tiles, so the largest local id is 65534, which is MaxTileId and can still
        // be encoded.
        const std::int64_t count = ReadInteger(entry, "tilecount", where, 0, TileCodec::MaxTileId + 1);
        // A first id of 268435455 with one tile just fits. This limit also keeps the casts to int
        // below within range.
        if (firstId + count - 1 > TiledIdMask) {
            Fail("{}: its {} tiles from id {} run past the largest tile id {}", where, count, firstId, TiledIdMask);
        }
        auto tileset = std::make_shared<const Tileset>(name, static_cast<int>(firstId), static_cast<int>(count));
        _ranges.push_back(TilesetRange{tileset, firstId, firstId + count});
        group.AddTileset(std::move(tileset));
    }
    // Tilesets may be listed in any order. Once they are sorted, comparing neighbours finds every
    // overlap: ids 1 to 100 have endId 101, so a next first id of 100 fails and 101 passes.
    std::stable_sort(_ranges.begin(), _ranges.end(),
                     [](const TilesetRange& a, const TilesetRange& b) { return a.firstId < b.firstId; });
    for (std::size_t i = 1; i < _ranges.size(); ++i) {
        const TilesetRange& low = _ranges[i - 1];
        const TilesetRange& high = _ranges[i];
        if (low.endId > high.firstId) {
            Fail("tilesets '{}' (ids {} to {}) and '{}' (from id {}) overlap", low.tileset->Name(), low.firstId,
                 low.endId - 1, high.tileset->Name(), high.firstId);
        }
    }
}

// Converts one tile layer and appends it to the group. Storage formats are checked before the
// data, so the message says which setting to change instead of complaining about the data's type.
// index counts layers of all kinds in the file, so it can be higher than the layer's place in the
// group.
void MapReader::ReadTileLayer(const Json& layer, std::size_t index, TilemapGroup& group) {
    std::string where = fmt::format("layer {}", index);
    const std::string name = ReadOptionalString(layer, "name", where);
    where = fmt::format("layer {} ('{}')", index, name);

    if (layer.contains("chunks")) {
        Fail(
            "{} is stored in chunks (an infinite map), which is not supported; switch off 'Infinite' in the "
            "map properties",
            where);
    }
    const std::string encoding = ReadOptionalString(layer, "encoding", where);
    if (!encoding.empty() && encoding != "csv") {
        Fail("{}: encoding '{}' is not supported; save the map with the tile layer format 'CSV'", where, encoding);
    }
    // An empty text means no compression and passes; a value that is not a text is refused like a
    // named method.
    if (const auto compression = layer.find("compression"); compression != layer.end()) {
        if (!compression->is_string() || !compression->get_ref<const std::string&>().empty()) {
            Fail("{}: compressed layer data ({}) is not supported; save the map with the tile layer format 'CSV'",
                 where, Quote(*compression));
        }
    }
    const auto width = ReadInteger(layer, "width", where, 1, TiledMapLoader::MaxMapExtent);
    const auto height = ReadInteger(layer, "height", where, 1, TiledMapLoader::MaxMapExtent);
    if (width != _width || height != _height) {
        Fail("{} is {} x {} cells but the map is {} x {}; every layer must cover the whole map", where, width, height,
             _width, _height);
    }
    const Json& data = Require(layer, "data", where);
    if (!data.is_array()) {
        Fail("{}: \"data\" must be an array of tile ids, not {}", where, Describe(data));
    }
    // At most 1024 x 1024 = 1048576 entries. The comparison below also makes data[i] valid
    // throughout the loop.
    const auto expected = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    if (data.size() != expected) {
        Fail("{}: \"data\" has {} entries, expected {} ({} x {})", where, data.size(), expected, _width, _height);
    }

    TilemapLayer built(name);
    built.SetProperties(ReadProperties(layer, where));
    built.SetBounds(CellBounds{0, 0, _width, _height});
    std::shared_ptr<const Tileset> tileset;
    for (std::size_t i = 0; i < expected; ++i) {
        // Tiled lists cells row by row from the top left: with a width of 4, entry 6 is column 2
        // of row 1.
        const int column = static_cast<int>(i % static_cast<std::size_t>(_width));
        const int row = static_cast<int>(i / static_cast<std::size_t>(_width));
        const std::optional<std::int64_t> raw = ToInteger(data[i]);
        if (!raw || *raw < 0 || *raw > std::int64_t{0xFFFFFFFF}) {
            Fail("{}: data[{}] (Tiled cell ({}, {})) is {}, not a tile id from 0 to 4294967295", where, i, column, row,
                 Describe(data[i]));
        }
        // The check above makes this cast lossless. Values beyond the int range are normal here:
        // 2147483649 is 0x80000001, tile id 1 with the horizontal flip.
        const auto bits = static_cast<std::uint32_t>(*raw);
        const std::int64_t id = bits & TiledIdMask;
        // Global id 0 means no tile, whatever flags are set, so the cell is left unwritten and the
        // flag check below does not apply to it.
        if (id == 0) {
            continue;
        }
        if ((bits & TiledRotateHexagonal) != 0) {
            Fail(
                "{}: Tiled cell ({}, {}) carries the hexagonal 120-degree rotation flag, which an orthogonal map "
                "cannot use",
                where, column, row);
        }
        // Finds the first range that starts after id; the one before it is the only candidate.
        // With ranges 1 to 100 and 101 to 150, id 120 gets the second, while 151 also lands there
        // but fails the endId test. With no tilesets at all, next equals begin() and the cell is
        // refused.
        const auto next = std::upper_bound(_ranges.begin(), _ranges.end(), id,
                                           [](std::int64_t value, const TilesetRange& r) { return value < r.firstId; });
        if (next == _ranges.begin() || id >= std::prev(next)->endId) {
            Fail("{}: Tiled cell ({}, {}) holds tile id {}, which no tileset covers", where, column, row, id);
        }
        const TilesetRange& range = *std::prev(next);
        // The first tile found settles the layer's tileset, and later tiles are compared with it
        // by pointer. A word keeps only a local id, so tiles of a second tileset could not be told
        // apart from those of the first.
        if (!tileset) {
            tileset = range.tileset;
        } else if (tileset != range.tileset) {
            Fail("{} mixes tiles of tilesets '{}' and '{}' (at Tiled cell ({}, {})); a layer draws from one tileset",
                 where, tileset->Name(), range.tileset->Name(), column, row);
        }
        const bool diagonal = (bits & TiledFlipDiagonal) != 0;
        const bool horizontal = (bits & TiledFlipHorizontal) != 0;
        const bool vertical = (bits & TiledFlipVertical) != 0;
        // Global id 120 in a tileset that starts at 101 becomes local id 19. The diagonal flag
        // alone gives rotate90 with flipX; diagonal and horizontal together give rotate90 without
        // it.
        const TileWord word =
            TileCodec::Encode(static_cast<int>(id - range.firstId), 0, horizontal != diagonal, vertical, diagonal);
        // Turns the row order over: in a map 10 rows high, Tiled's row 1 becomes row 8.
        built.SetWord(column, _height - 1 - row, word);
    }
    // A layer without tiles takes the first tileset in file order, and none if the map has no
    // tilesets.
    if (!tileset && !group.Tilesets().empty()) {
        tileset = group.Tilesets().front();
    }
    built.SetTileset(std::move(tileset));
    // The finished layer is moved into a fresh slot, so the group gets it only after every cell
    // has passed.
    group.AddLayer({}) = std::move(built);
}

// The map's kind is checked before its size and content, so an unsupported map is refused for what
// it is and not for some field further down.
TilemapGroup MapReader::Read(const Json& root) {
    if (!root.is_object()) {
        Fail("the file must hold a JSON object (a Tiled map), not {}", Describe(root));
    }
    TilemapGroup group;
    group.SetName(_source);

    // A missing "type" is let through. A value that is not a text compares unequal to "map" and is
    // refused too; the orientation check works the same way.
    if (const auto type = root.find("type"); type != root.end() && *type != "map") {
        Fail("\"type\" is {}, expected \"map\"", Quote(*type));
    }
    const Json& orientation = Require(root, "orientation", "the map");
    if (orientation != "orthogonal") {
        Fail("orientation {} is not supported; only orthogonal maps are", Quote(orientation));
    }
    if (const auto infinite = root.find("infinite"); infinite != root.end()) {
        if (!infinite->is_boolean()) {
            Fail("the map: \"infinite\" must be true or false, not {}", Describe(*infinite));
        }
        if (infinite->get<bool>()) {
            Fail("infinite maps are not supported; switch off 'Infinite' in the map properties");
        }
    }
    // The number here is written out by hand, so it has to change together with MaxMapExtent.
    constexpr std::string_view cap = " (maps are capped at 1024 x 1024 cells)";
    _width = static_cast<int>(ReadInteger(root, "width", "the map", 1, TiledMapLoader::MaxMapExtent, cap));
    _height = static_cast<int>(ReadInteger(root, "height", "the map", 1, TiledMapLoader::MaxMapExtent, cap));
    ReadTilesets(root, group);

    const Json& layers = Require(root, "layers", "the map");
    if (!layers.is_array()) {
        Fail("the map: \"layers\" must be an array, not {}", Describe(layers));
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Json& layer = layers[i];
        if (!layer.is_object()) {
            Fail("layer {} must be an object, not {}", i, Describe(layer));
        }
        const Json& type = Require(layer, "type", fmt::format("layer {}", i));
        if (type == "tilelayer") {
            // Tested before the layer is added: the 64th tile layer is accepted and the 65th
            // refused. Object and image layers do not count.
            if (group.LayerCount() == TiledMapLoader::MaxTileLayers) {
                Fail("the map has more than {} tile layers", TiledMapLoader::MaxTileLayers);
            }
            ReadTileLayer(layer, i, group);
        } else if (type == "group") {
            Fail("layer {} is a group layer, which is not supported; move its layers out of the group", i);
        } else if (type != "objectgroup" && type != "imagelayer") {
            Fail("layer {} has the unknown type {}", i, Quote(type));
        }
    }
    // A map made only of object or image layers ends here as well.
    if (group.LayerCount() == 0) {
        Fail("the map has no tile layer");
    }
    group.SetProperties(ReadProperties(root, "the map"));
    return group;
}

}  // namespace

// The base class is initialised before the members, so what() is built from both texts before they
// are moved from.
TiledMapError::TiledMapError(std::string file, std::string reason)
    : std::runtime_error(file + ": " + reason), _file(std::move(file)), _reason(std::move(reason)) {}

// Reads in pieces of 64 KiB and checks the size after each, so an oversized file is given up at
// most one piece past the limit instead of being loaded whole.
TilemapGroup TiledMapLoader::LoadFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::error_code error;
    // On some platforms a folder can be opened as a stream and fails only when read. With the
    // error code overload a missing path does not throw here but gives false, and the open below
    // reports it.
    if (std::filesystem::is_directory(path, error)) {
        throw TiledMapError(file, "is a folder, not a map file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw TiledMapError(file, "cannot open the file (missing or unreadable)");
    }
    std::string text;
    std::array<char, 1 << 16> buffer{};
    // A short last piece makes read() fail although gcount() bytes have arrived, so without the
    // second test the end of the file would be lost. A file of 70000 bytes gives 65536, then 4464,
    // then 0, which ends the loop.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > MaxFileBytes) {
            throw TiledMapError(file,
                                fmt::format("is larger than {} MiB, the limit for map files", MaxFileBytes >> 20));
        }
    }
    // The loop ends both at the end of the file and on a read error; bad() tells the two apart.
    if (in.bad()) {
        throw TiledMapError(file, "could not be read to the end");
    }
    return Parse(text, file);
}

// Can be called without LoadFile, so it checks the size itself. A text of exactly MaxFileBytes
// passes.
TilemapGroup TiledMapLoader::Parse(std::string_view text, std::string_view sourceName) {
    const std::string source(sourceName);
    if (text.size() > MaxFileBytes) {
        throw TiledMapError(source, fmt::format("is larger than {} MiB, the limit for map files", MaxFileBytes >> 20));
    }
    std::string error;
    std::optional<Json> root = TryParseJson(text, &error);
    if (!root) {
        throw TiledMapError(source, error);
    }
    // Errors from the JSON library and logic errors, among them the std::out_of_range of
    // TileCodec::Encode, are turned into TiledMapError, so callers have one type to catch for a
    // bad map. Others, such as std::bad_alloc, pass through.
    try {
        return MapReader(source).Read(*root);
    } catch (const TiledMapError&) {
        throw;
    } catch (const nlohmann::json::exception& e) {
        throw TiledMapError(source, fmt::format("could not be read: {}", e.what()));
    } catch (const std::logic_error& e) {
        throw TiledMapError(source, fmt::format("could not be read: {}", e.what()));
    }
}

}  // namespace engine
