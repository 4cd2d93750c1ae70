/*
 * Holds one sprite atlas for the whole program and builds icons from it. Load fills the shared
 * state, Find looks a sprite up there, and Icon falls back to a plain colour when Find returns
 * null, so screens can be built without the art.
 */
#include "screens/hud/HudArt.h"

#include <memory>

#include "platform/core/Console.h"
#include "platform/render/RenderError.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Image.h"

namespace App {
namespace {

struct Loaded {
    std::filesystem::path folder;
    std::shared_ptr<const engine::SpriteAtlas> atlas;
};

Loaded& State() {
    static Loaded state;
    return state;
}

}  // namespace

void HudArt::Load(const std::filesystem::path& assetFolder) {
    Loaded& state = State();
    // A failed load leaves the atlas null, so the next call with the same folder tries again.
    if (state.atlas && state.folder == assetFolder) return;
    state.folder = assetFolder;
    try {
        state.atlas = engine::SpriteAtlas::Load(assetFolder / "sprites" / "hud.json");
    } catch (const engine::RenderError& e) {
        // Drops the atlas of a previous folder too, so its sprites aren't shown under the new one.
        state.atlas.reset();
        engine::Console::Error(std::string("HUD art not loaded, plain colours instead: ") + e.what());
    }
}

const engine::Sprite* HudArt::Find(std::string_view name) {
    const auto& atlas = State().atlas;
    return atlas ? atlas->Find(name) : nullptr;
}

engine::Image& HudArt::Icon(std::string name, engine::Transform& parent, const engine::RectDef& rect,
                            std::string_view sprite, engine::Color fallback) {
    if (const engine::Sprite* art = Find(sprite)) return engine::UIBuilder::Panel(std::move(name), parent, rect, *art);
    return engine::UIBuilder::Panel(std::move(name), parent, rect, fallback);
}

}  // namespace App
