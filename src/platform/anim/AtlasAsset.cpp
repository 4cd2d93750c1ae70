/*
 * Loads the atlas on the first request and keeps it; both material queries here go through
 * GetAtlas, so either can trigger the load.
 */
#include "platform/anim/AtlasAsset.h"

#include <exception>

#include "platform/core/Console.h"
#include "platform/render/SpriteAtlas.h"

namespace engine {

std::shared_ptr<const SpriteAtlas> FileAtlasAsset::GetAtlas(bool) {
    // A failed load leaves _atlas null, so the next call reads the file again.
    if (!_atlas) {
        try {
            _atlas = SpriteAtlas::Load(_path);
        } catch (const std::exception& e) {
            Console::Error(e.what());
        }
    }
    return _atlas;
}

std::shared_ptr<const Texture> FileAtlasAsset::PrimaryMaterial() {
    auto atlas = GetAtlas();
    return atlas ? atlas->Image() : nullptr;
}

std::vector<std::shared_ptr<const Texture>> FileAtlasAsset::Materials() {
    auto primary = PrimaryMaterial();
    if (!primary) return {};
    return {primary};
}

}  // namespace engine
