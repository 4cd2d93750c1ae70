#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SpriteAtlas;

// A faulty skeleton file: the message names the file and what is wrong.
class SkeletonDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which sprite stands for each frame key. A frame key is resolved by the skin's explicit
// table first, then by its prefix (prefix + key); a skin that says nothing about a key leaves
// it to the data's "default" skin and finally to the key itself.
class Skin {
public:
    explicit Skin(std::string name, std::string prefix = {}) : _name(std::move(name)), _prefix(std::move(prefix)) {}

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] const std::string& Prefix() const noexcept { return _prefix; }

    // Maps key to sprite; a later call for the same key replaces the sprite.
    void SetFrame(std::string key, std::string sprite);
    // Combines another skin into this one: its table entries replace ours, its prefix (when
    // not empty) replaces ours. The way a mixed skin is built from several named ones.
    void AddSkin(const Skin& other);

    [[nodiscard]] std::optional<std::string> Resolve(std::string_view key) const;

private:
    std::string _name;
    std::string _prefix;
    std::vector<std::pair<std::string, std::string>> _frames;  // in file order
};

// A clip drawn as a flipbook: its frames share its duration evenly.
struct AnimationClip {
    std::string name;
    float duration = 0.0f;            // seconds, >= 0
    std::vector<std::string> frames;  // frame keys
    // Degrees (counter-clockwise) the frames are turned when drawn, so one sprite drawn facing
    // up also serves the clips drawn facing left or down.
    float rotation = 0.0f;

    // The frame index at time seconds into the clip: looping wraps, a single play holds the
    // last frame. -1 when the clip has no frames.
    [[nodiscard]] int FrameAt(float time, bool loop) const noexcept;
};

// A skeleton asset: named skins and clips in file order, the setup frame and the atlas the
// sprites come from. Read-only once loaded; shared by every skeleton made from it.
//
// File format (JSON):
//   {"atlas": "../sprites/hero.json",          optional, relative to this file
//    "setup": "idle_doc_0",                     optional frame key of the setup pose
//    "skins": [{"name": "default"},
//              {"name": "Skin Red", "prefix": "red_", "frames": {"badge": "red_badge"}}],
//    "clips": [{"name": "Idle Doc", "duration": 0.5, "frames": ["idle_doc_0", "idle_doc_1"],
//               "rotation": 180}]}                rotation optional, degrees
class SkeletonData {
public:
    // Throws SkeletonDataError naming the file: unreadable, broken JSON, wrong types, duplicate
    // or empty names, a negative or non-finite duration, an atlas that does not load.
    static std::shared_ptr<const SkeletonData> Load(const std::filesystem::path& path);
    // Load, sharing one copy per file while anyone holds it: every pooled tank of a kind uses
    // the same data and atlas image. Throws as Load.
    static std::shared_ptr<const SkeletonData> LoadShared(const std::filesystem::path& path);
    // The same from text; `folder` resolves the atlas path, `source` names the text in errors.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, const std::filesystem::path& folder,
                                                     std::string_view source);

    [[nodiscard]] const std::string& Source() const noexcept { return _source; }
    // Null when there is none of that name.
    [[nodiscard]] std::shared_ptr<const Skin> FindSkin(std::string_view name) const;
    [[nodiscard]] const AnimationClip* FindClip(std::string_view name) const;
    // The skin named "default", or null.
    [[nodiscard]] const std::shared_ptr<const Skin>& DefaultSkin() const noexcept { return _defaultSkin; }

    [[nodiscard]] const std::vector<std::shared_ptr<const Skin>>& Skins() const noexcept { return _skins; }
    [[nodiscard]] const std::vector<AnimationClip>& Clips() const noexcept { return _clips; }
    [[nodiscard]] std::vector<std::string> SkinNames() const;
    [[nodiscard]] std::vector<std::string> ClipNames() const;

    [[nodiscard]] const std::string& SetupFrame() const noexcept { return _setupFrame; }
    // Null for data without an atlas (sprites then resolve to names only).
    [[nodiscard]] const std::shared_ptr<const SpriteAtlas>& Atlas() const noexcept { return _atlas; }

private:
    SkeletonData() = default;

    std::string _source;
    std::vector<std::shared_ptr<const Skin>> _skins;
    std::shared_ptr<const Skin> _defaultSkin;
    std::vector<AnimationClip> _clips;
    std::string _setupFrame;
    std::shared_ptr<const SpriteAtlas> _atlas;
};

}  // namespace engine
