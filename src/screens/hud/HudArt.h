#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/render/Color.h"
#include "platform/ui/UIBuilder.h"

namespace engine {
class Image;
struct Sprite;
class Transform;
}  // namespace engine

namespace App {

// The icons of the HUD, the dialogs and the shop (assets/sprites/hud.json, drawn by
// tools/gen_hud): coin, gem, heart, shield, bomb, clock, the buttons' symbols and the boosters.
// Without the atlas the icons draw as plain colour squares.
class HudArt {
public:
    // Loads the atlas of the asset folder once per folder; a missing or broken atlas is logged
    // and the art reads as absent.
    static void Load(const std::filesystem::path& assetFolder);
    // nullptr when the atlas is not loaded or has no such sprite.
    [[nodiscard]] static const engine::Sprite* Find(std::string_view name);

    // An icon image of the named sprite, or a square of the fallback colour.
    static engine::Image& Icon(std::string name, engine::Transform& parent, const engine::RectDef& rect,
                               std::string_view sprite, engine::Color fallback = engine::Color::White());
};

}  // namespace App
