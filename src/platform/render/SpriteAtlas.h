#pragma once

#include "platform/render/Sprite.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// A PNG with a JSON list of named rects beside it:
//   {"image": "tiles.png", "pixelsPerUnit": 16,
//    "sprites": [{"name": "brick", "x": 0, "y": 0, "w": 16, "h": 16, "pivot": [0.5, 0.5]}]}
// "image" is relative to the JSON file; "pixelsPerUnit" (default 16) and "pivot" (default the
// centre) may be left out, and a sprite may give its own "pixelsPerUnit".
class SpriteAtlas {
public:
    // Throws RenderError naming the file and what is wrong with it: a missing or unreadable
    // file, broken JSON, a missing image, a rect outside the image, a duplicate name.
    static std::shared_ptr<const SpriteAtlas> Load(const std::filesystem::path& jsonPath);
    // Load, once per file for the whole run, so the sprites of every user (templates, skeletons,
    // configuration) share one image. A file changed on disk since is read again; a failed load
    // is not kept. Throws as Load.
    static std::shared_ptr<const SpriteAtlas> LoadShared(const std::filesystem::path& jsonPath);
    // The same from JSON text; `source` names it in messages and images resolve against `folder`.
    static std::shared_ptr<const SpriteAtlas> Parse(std::string_view json, const std::filesystem::path& folder,
                                                    std::string_view source);

    // An atlas of sprites already cut from one image (texture may be null for metadata only),
    // for atlases derived from another one. Names are not checked for duplicates.
    static std::shared_ptr<const SpriteAtlas> FromSprites(std::shared_ptr<const Texture> texture,
                                                          std::vector<Sprite> sprites);

    // Null when the atlas has no sprite of that name. The pointer lives as long as the atlas.
    [[nodiscard]] const Sprite* Find(std::string_view name) const;
    const std::vector<Sprite>& Sprites() const { return _sprites; }
    const std::shared_ptr<const Texture>& Image() const { return _texture; }

private:
    SpriteAtlas() = default;

    std::shared_ptr<const Texture> _texture;
    std::vector<Sprite> _sprites;  // in file order
};

}  // namespace engine
