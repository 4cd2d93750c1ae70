/*
 * Keeps one shared sprite atlas for the interface and builds panels from it. Load replaces the
 * atlas, Find looks sprites up in it, and Panel falls back to a plain colour when Find returns
 * nullptr.
 */
#include "presentation/UiArt.h"

#include <memory>
#include <string>

#include "platform/core/Console.h"
#include "platform/render/RenderError.h"
#include "platform/render/SpriteAtlas.h"

namespace Orvane {
namespace {
std::shared_ptr<const engine::SpriteAtlas>& Atlas() {
    static std::shared_ptr<const engine::SpriteAtlas> atlas;
    return atlas;
}
// Sprite pixels kept unstretched at each edge of the panels and buttons.
constexpr int Border = 12;
}  // namespace

void UiArt::Load(const std::filesystem::path& assetFolder) {
    try {
        Atlas() = engine::SpriteAtlas::Load(assetFolder / "sprites" / "ui.json");
    } catch (const engine::RenderError& e) {
        // A throwing load skips the assignment, so without this reset an atlas from an earlier
        // call would stay in use.
        Atlas().reset();
        engine::Console::Error(std::string("Interface art not loaded, plain colours instead: ") + e.what());
    }
}

const engine::Sprite* UiArt::Find(std::string_view name) { return Atlas() ? Atlas()->Find(name) : nullptr; }

engine::Image& UiArt::Panel(std::string name, engine::Transform& parent, const engine::RectDef& rect,
                            std::string_view sprite, engine::Color fallback) {
    // White leaves the sprite's own colours unchanged: a fallback of (0.2, 0.3, 0.4, 0.5) tints it
    // (1, 1, 1, 0.5).
    if (const engine::Sprite* art = Find(sprite))
        return engine::UIBuilder::Panel(std::move(name), parent, rect, *art, Border,
                                        engine::Color{1.0f, 1.0f, 1.0f, fallback.a});
    return engine::UIBuilder::Panel(std::move(name), parent, rect, fallback);
}

}  // namespace Orvane
