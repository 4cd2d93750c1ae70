#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace App {

// The look the small dialogs share, so that their builders only place their own controls: a
// dimmed backdrop that takes every press outside the panel, a panel with a gold header and its
// title, and buttons of the interface art with the press animation.
struct DialogFrame {
    // Builds the backdrop and the panel under root and answers the panel's layer (the object
    // the zoom transition scales), size in canvas units.
    static engine::RectTransform& Build(engine::GameObject& root, std::string title, engine::Vector2 size);

    // A button of the art sprite (a plain colour without the art) with a caption, centred at
    // position in layer; onClick is called on each click.
    static engine::Button& AddButton(engine::RectTransform& layer, std::string name, engine::Vector2 position,
                                     engine::Vector2 size, std::string_view sprite, std::string caption,
                                     std::function<void()> onClick);

    // The art sprite of that name, or a sprite without image under the same name (drawn as the
    // image's colour) when the art is not loaded.
    [[nodiscard]] static engine::Sprite SpriteOf(std::string_view name);
};

}  // namespace App
