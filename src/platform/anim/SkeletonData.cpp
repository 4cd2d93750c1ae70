/*
 * Reads a skeleton description from JSON into skins, clips and an atlas, and answers lookups by
 * name. Load reads the file and hands its text to Parse, which checks each field before storing it
 * and throws SkeletonDataError through Fail at the first fault, so a caller gets complete data or
 * none. LoadShared puts a cache in front of Load. At run time Skin::Resolve maps a frame key to a
 * sprite name and AnimationClip::FrameAt maps a time to a frame index.
 */
#include "platform/anim/SkeletonData.h"

#include "platform/render/SpriteAtlas.h"

#include "platform/core/Json.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

// Replaces the sprite of a known key in place, which keeps one entry per key; Resolve stops at the
// first match and relies on that.
void Skin::SetFrame(std::string key, std::string sprite) {
    for (auto& [k, s] : _frames) {
        if (k == key) {
            s = std::move(sprite);
            return;
        }
    }
    _frames.emplace_back(std::move(key), std::move(sprite));
}

// The other skin wins where both name a key, so the order of mixing matters. Its prefix replaces
// this one only when it has one.
void Skin::AddSkin(const Skin& other) {
    for (const auto& [key, sprite] : other._frames) SetFrame(key, sprite);
    if (!other._prefix.empty()) _prefix = other._prefix;
}

// An explicit frame beats the prefix: with prefix "red/", key "walk1" gives "red/walk1" unless the
// frames name another sprite. A skin with a prefix therefore answers for every key, and a caller's
// fallback to another skin is reached only when the prefix is empty.
std::optional<std::string> Skin::Resolve(std::string_view key) const {
    for (const auto& [k, sprite] : _frames) {
        if (k == key) return sprite;
    }
    if (!_prefix.empty()) return _prefix + std::string(key);
    return std::nullopt;
}

// Spreads the frames evenly over the duration. With 4 frames in 2 s, time 1.2 gives floor(2.4) =
// 2; time 2.5 gives 5, which loops to frame 1 or, without looping, holds the last frame, 3. A clip
// without frames answers -1, which callers must not use as an index.
int AnimationClip::FrameAt(float time, bool loop) const noexcept {
    const int count = static_cast<int>(frames.size());
    if (count == 0) return -1;
    // Written as negated comparisons so that NaN also lands on frame 0, and a zero duration never
    // reaches the division.
    if (!(duration > 0.0f) || !(time > 0.0f)) return 0;
    const double index = std::floor(static_cast<double>(time) * count / duration);
    if (loop) {
        // A whole index below 2^53 is exact in an integer, whose remainder is fmod's.
        if (index < 9007199254740992.0) return static_cast<int>(static_cast<std::uint64_t>(index) % count);
        return static_cast<int>(std::fmod(index, static_cast<double>(count)));
    }
    // Compared as a double before the cast, since a long-running time can give an index too large
    // for int.
    return index >= count - 1 ? count - 1 : static_cast<int>(index);
}

namespace {

[[noreturn]] void Fail(std::string_view source, std::string_view what) {
    throw SkeletonDataError(std::string(source) + ": " + std::string(what));
}

std::string RequireString(const Json& object, const char* key, std::string_view source, std::string_view where) {
    const auto it = object.find(key);
    // The type is tested before get_ref, which throws the JSON library's own error on a value that
    // is not a string.
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        Fail(source, std::string(where) + " needs a non-empty string \"" + key + "\"");
    }
    return it->get<std::string>();
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) Fail(path.string(), "cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) Fail(path.string(), "cannot be read");
    // The file's folder goes along because the atlas path inside is relative to it.
    return Parse(text.str(), path.parent_path(), path.string());
}

// Holds weak pointers, so the cache does not keep data alive: once the last user lets go, the next
// call loads the file anew. Different spellings of one path meet in the same canonical key.
std::shared_ptr<const SkeletonData> SkeletonData::LoadShared(const std::filesystem::path& path) {
    static std::map<std::filesystem::path, std::weak_ptr<const SkeletonData>> cache;
    std::error_code error;
    std::filesystem::path key = std::filesystem::weakly_canonical(path, error);
    if (error) key = path;
    if (auto shared = cache[key].lock()) return shared;
    auto data = Load(path);
    // Stored only after Load succeeds; when it throws, the entry stays empty and a later call
    // tries again.
    cache[key] = data;
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json, const std::filesystem::path& folder,
                                                        std::string_view source) {
    std::string error;
    const std::optional<Json> parsed = TryParseJson(json, &error);
    if (!parsed) Fail(source, error);
    const Json& root = *parsed;
    if (!root.is_object()) Fail(source, "must hold a JSON object");

    std::shared_ptr<SkeletonData> data(new SkeletonData());
    data->_source = std::string(source);

    if (const auto setup = root.find("setup"); setup != root.end()) {
        if (!setup->is_string()) Fail(source, "\"setup\" must be a string");
        data->_setupFrame = setup->get<std::string>();
    }

    if (const auto skins = root.find("skins"); skins != root.end()) {
        if (!skins->is_array()) Fail(source, "\"skins\" must be an array");
        for (const Json& entry : *skins) {
            if (!entry.is_object()) Fail(source, "every skin must be an object");
            const std::string name = RequireString(entry, "name", source, "a skin");
            // Lookups return the first match, so a second skin of the same name could never be
            // found.
            if (data->FindSkin(name)) Fail(source, "duplicate skin \"" + name + "\"");
            std::string prefix;
            if (const auto p = entry.find("prefix"); p != entry.end()) {
                if (!p->is_string()) Fail(source, "skin \"" + name + "\": \"prefix\" must be a string");
                prefix = p->get<std::string>();
            }
            auto skin = std::make_shared<Skin>(name, prefix);
            if (const auto frames = entry.find("frames"); frames != entry.end()) {
                if (!frames->is_object()) Fail(source, "skin \"" + name + "\": \"frames\" must be an object");
                for (const auto& [key, sprite] : frames->items()) {
                    if (!sprite.is_string())
                        Fail(source, "skin \"" + name + "\": frame \"" + key + "\" must name a sprite");
                    skin->SetFrame(key, sprite.get<std::string>());
                }
            }
            // The skin called "default" is also kept as the fallback. This copy of the pointer
            // must come before the move on the next line, which empties skin.
            if (name == "default") data->_defaultSkin = skin;
            data->_skins.push_back(std::move(skin));
        }
    }

    if (const auto clips = root.find("clips"); clips != root.end()) {
        if (!clips->is_array()) Fail(source, "\"clips\" must be an array");
        for (const Json& entry : *clips) {
            if (!entry.is_object()) Fail(source, "every clip must be an object");
            AnimationClip clip;
            clip.name = RequireString(entry, "name", source, "a clip");
            if (data->FindClip(clip.name)) Fail(source, "duplicate clip \"" + clip.name + "\"");
            const auto duration = entry.find("duration");
            if (duration == entry.end() || !duration->is_number()) {
                Fail(source, "clip \"" + clip.name + "\" needs a number \"duration\"");
            }
            clip.duration = duration->get<float>();
            // Tested after the conversion to float, so a number that became infinite there is
            // refused as well. Zero is allowed and shows the clip's first frame.
            if (!std::isfinite(clip.duration) || clip.duration < 0.0f) {
                Fail(source, "clip \"" + clip.name + "\": \"duration\" must be 0 or more seconds");
            }
            if (const auto rotation = entry.find("rotation"); rotation != entry.end()) {
                if (!rotation->is_number() || !std::isfinite(rotation->get<float>())) {
                    Fail(source, "clip \"" + clip.name + "\": \"rotation\" must be a number of degrees");
                }
                clip.rotation = rotation->get<float>();
            }
            const auto frames = entry.find("frames");
            // The array must be present but may be empty; FrameAt then answers -1.
            if (frames == entry.end() || !frames->is_array()) {
                Fail(source, "clip \"" + clip.name + "\" needs an array \"frames\"");
            }
            for (const Json& frame : *frames) {
                if (!frame.is_string() || frame.get_ref<const std::string&>().empty()) {
                    Fail(source, "clip \"" + clip.name + "\": every frame must be a non-empty string");
                }
                clip.frames.push_back(frame.get<std::string>());
            }
            data->_clips.push_back(std::move(clip));
        }
    }

    if (const auto atlas = root.find("atlas"); atlas != root.end()) {
        if (!atlas->is_string()) Fail(source, "\"atlas\" must be a string");
        // The atlas comes last, so faults in the other fields are reported before its file is
        // opened. Its own errors are thrown again as SkeletonDataError, with this source named in
        // front.
        try {
            data->_atlas = SpriteAtlas::LoadShared(folder / atlas->get<std::string>());
        } catch (const std::exception& error) {
            Fail(source, std::string("atlas does not load: ") + error.what());
        }
    }
    return data;
}

std::shared_ptr<const Skin> SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& skin : _skins) {
        if (skin->Name() == name) return skin;
    }
    return nullptr;
}

// The pointer leads into _clips, so it is valid only while the skeleton data is held.
const AnimationClip* SkeletonData::FindClip(std::string_view name) const {
    for (const auto& clip : _clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

// Names come in the order of the file.
std::vector<std::string> SkeletonData::SkinNames() const {
    std::vector<std::string> names;
    for (const auto& skin : _skins) names.push_back(skin->Name());
    return names;
}

std::vector<std::string> SkeletonData::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& clip : _clips) names.push_back(clip.name);
    return names;
}

}  // namespace engine
