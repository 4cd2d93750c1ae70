/*
 * Builds sprite atlases from a JSON description and the image it names, refusing bad input with a
 * RenderError that names the source. LoadShared answers from a cache or calls Load, which reads
 * the file and passes its text to Parse. Parse loads the image before the sprites, because each
 * rectangle is checked against the image's size. The sprites and the atlas share that one texture.
 * FromSprites skips all this and wraps sprites already made.
 */
#include "platform/render/SpriteAtlas.h"

#include "platform/render/RenderError.h"
#include "platform/render/Texture.h"

#include "platform/core/Json.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_set>

namespace engine {

namespace {

[[noreturn]] void Fail(std::string_view source, const std::string& reason) {
    throw RenderError("Cannot load sprite atlas '" + std::string(source) + "': " + reason);
}

// Reads a required whole number from 0 to 1,000,000; a missing key, a fraction or a value outside
// that range fails the whole load.
int ReadInt(const engine::Json& entry, const char* key, std::string_view source, const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_number_integer()) Fail(source, where + " needs an integer \"" + key + "\"");
    const auto value = it->get<long long>();
    // Tested while still a long long, so a large value is refused rather than cut down to an int.
    // The upper limit also keeps sums such as x + width well inside an int.
    if (value < 0 || value > 1'000'000) Fail(source, where + " has \"" + key + "\" out of range");
    return static_cast<int>(value);
}

// Only a missing key gives the fallback; a key that is present but wrong fails.
float ReadPositiveFloat(const engine::Json& node, const char* key, float fallback, std::string_view source,
                        const std::string& where) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_number()) Fail(source, where + " needs a number for \"" + key + "\"");
    const float value = it->get<float>();
    // Written as a negation so that NaN is refused too. Zero must not pass, because
    // Sprite::WorldSize divides by pixelsPerUnit.
    if (!(value > 0.0f) || !std::isfinite(value)) Fail(source, where + " needs a positive \"" + key + "\"");
    return value;
}

}  // namespace

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& jsonPath) {
    const std::string source = jsonPath.string();
    std::error_code ec;
    // The error code overload does not throw on a file system error, so such a path also ends in
    // the RenderError callers expect.
    if (!std::filesystem::is_regular_file(jsonPath, ec)) Fail(source, "file not found");
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) Fail(source, "file cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The JSON file's folder goes along because the image name is resolved relative to it.
    return Parse(text.str(), jsonPath.parent_path(), source);
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::LoadShared(const std::filesystem::path& jsonPath) {
    struct Entry {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<const SpriteAtlas> atlas;
    };
    // Each entry holds a shared pointer, so a cached atlas stays loaded until its entry is
    // replaced or the program ends.
    static std::map<std::filesystem::path, Entry> cache;
    std::error_code error;
    // Resolved so that different spellings of one path find the same entry; if that fails, the
    // path is used as given.
    std::filesystem::path key = std::filesystem::weakly_canonical(jsonPath, error);
    if (error) key = jsonPath;
    const auto written = std::filesystem::last_write_time(key, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(key, error);
    if (error) return Load(jsonPath);  // throws the usual message for a missing file
    // A changed write time or size means the file was rewritten, so it is loaded again. Holders of
    // the earlier atlas keep it.
    if (auto it = cache.find(key); it != cache.end() && it->second.written == written && it->second.size == size) {
        return it->second.atlas;
    }
    auto atlas = Load(jsonPath);
    // Stored only after Load has succeeded, so a load that throws leaves the cache as it was.
    cache[key] = Entry{written, size, atlas};
    return atlas;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Parse(std::string_view json, const std::filesystem::path& folder,
                                                      std::string_view source) {
    std::string error;
    const std::optional<engine::Json> parsed = engine::TryParseJson(json, &error);
    if (!parsed) Fail(source, error);
    const engine::Json& root = *parsed;
    if (!root.is_object()) Fail(source, "the top level must be an object");

    auto image = root.find("image");
    if (image == root.end() || !image->is_string() || image->get<std::string>().empty())
        Fail(source, "needs an \"image\" file name");
    // The default for sprites that give no value of their own, itself 16 when the atlas gives
    // none.
    const float atlasPixelsPerUnit = ReadPositiveFloat(root, "pixelsPerUnit", 16.0f, source, "the atlas");

    std::shared_ptr<Texture> texture;
    try {
        texture = Texture::Load(folder / image->get<std::string>());
    } catch (const RenderError& e) {
        // Thrown again so that the message names the atlas as well as the texture's own reason.
        Fail(source, e.what());
    }

    auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_array()) Fail(source, "needs a \"sprites\" array");

    std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->_texture = texture;
    atlas->_sprites.reserve(sprites->size());
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const engine::Json& entry = (*sprites)[i];
        // Errors refer to the sprite by its index until its name has been read, and by name after
        // that.
        std::string where = "sprite #" + std::to_string(i);
        if (!entry.is_object()) Fail(source, where + " must be an object");
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
            Fail(source, where + " needs a \"name\"");
        Sprite sprite;
        sprite.name = name->get<std::string>();
        where = "sprite \"" + sprite.name + "\"";
        // Names must be unique because Find stops at the first match and could never return a
        // second.
        if (!names.insert(sprite.name).second) Fail(source, where + " appears twice");
        sprite.texture = texture;
        sprite.rect = {ReadInt(entry, "x", source, where), ReadInt(entry, "y", source, where),
                       ReadInt(entry, "w", source, where), ReadInt(entry, "h", source, where)};
        if (sprite.rect.width == 0 || sprite.rect.height == 0) Fail(source, where + " is empty");
        // A rectangle may touch the right or bottom edge: x = 48 with width 16 fits an image 64
        // wide, x = 49 does not.
        if (sprite.rect.x + sprite.rect.width > texture->Width() ||
            sprite.rect.y + sprite.rect.height > texture->Height())
            Fail(source, where + " lies outside the " + std::to_string(texture->Width()) + " x " +
                             std::to_string(texture->Height()) + " image");
        sprite.pixelsPerUnit = ReadPositiveFloat(entry, "pixelsPerUnit", atlasPixelsPerUnit, source, where);
        // Without a pivot the sprite keeps its default, the centre. Values are not limited to
        // 0..1, so the point may lie outside the rectangle.
        if (auto pivot = entry.find("pivot"); pivot != entry.end()) {
            if (!pivot->is_array() || pivot->size() != 2 || !(*pivot)[0].is_number() || !(*pivot)[1].is_number())
                Fail(source, where + " needs \"pivot\" as [x, y]");
            sprite.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
        }
        atlas->_sprites.push_back(std::move(sprite));
    }
    return atlas;
}

// Nothing is checked here: names, rectangles and each sprite's own texture are taken as the caller
// gives them.
std::shared_ptr<const SpriteAtlas> SpriteAtlas::FromSprites(std::shared_ptr<const Texture> texture,
                                                            std::vector<Sprite> sprites) {
    auto atlas = std::shared_ptr<SpriteAtlas>(new SpriteAtlas());
    atlas->_texture = std::move(texture);
    atlas->_sprites = std::move(sprites);
    return atlas;
}

// Walks the list for an exact match, at a cost that grows with the number of sprites. The pointer
// refers into the atlas, so the atlas must be kept alive while it is used; null means no such
// name.
const Sprite* SpriteAtlas::Find(std::string_view name) const {
    for (const Sprite& sprite : _sprites)
        if (sprite.name == name) return &sprite;
    return nullptr;
}

}  // namespace engine
