#pragma once

#include <filesystem>
#include <string_view>

#include "platform/render/Color.h"
#include "platform/ui/UIBuilder.h"

namespace engine {
class Image;
struct Sprite;
class Transform;
}  // namespace engine

namespace Orvane {

// The interface art of assets/sprites/ui.json (panels and buttons drawn by tools/gen_ui), shared
// by the templates. Without it the templates draw plain colours.
class UiArt {
public:
    // Loads the atlas of the asset folder; a missing or broken atlas is logged once and the art
    // reads as absent.
    static void Load(const std::filesystem::path& assetFolder);
    // nullptr when the atlas is not loaded or has no such sprite.
    [[nodiscard]] static const engine::Sprite* Find(std::string_view name);

    // A nine-sliced panel of the named sprite, or a plain panel of the fallback colour. The
    // fallback's alpha fades the sprite too, so a translucent panel stays translucent with art.
    static engine::Image& Panel(std::string name, engine::Transform& parent, const engine::RectDef& rect,
                                std::string_view sprite, engine::Color fallback);
};

}  // namespace Orvane
