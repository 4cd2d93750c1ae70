#pragma once

#include <string>
#include <string_view>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIText.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace App::DialogLayout {

// The look shared by the game's dialog templates, at the 1280 x 720 reference size: a dimmed
// backdrop that takes every press outside the window, a window with a gold title band, buttons and
// sprites of the interface art (with plain colours standing in when the art is not loaded).
inline constexpr engine::Color TitleColor = engine::Color::FromBytes(48, 34, 14);
inline constexpr engine::Color TextColor = engine::Color::FromBytes(244, 240, 228);
inline constexpr engine::Color GoldColor = engine::Color::FromBytes(255, 214, 90);

// The root fills the canvas; a dimmed backdrop takes every press outside the window.
void Root(engine::GameObject& root);
// A window of the size at the centre, with a title band; answers the window's layer (the one the
// zoom transition scales).
engine::GameObject& Window(engine::GameObject& root, engine::Vector2 size, std::string title);
// A button with the art background (one of the interface sprites: "button_green", "button_red",
// "button_blue", "button_gold"), a caption and an optional icon left of it.
engine::Button& Button(std::string name, engine::Transform& parent, const engine::RectDef& rect,
                       std::string_view sprite, std::string caption, float fontSize = 30.0f,
                       std::string_view icon = {});
// A round icon button without caption.
engine::Button& IconButton(std::string name, engine::Transform& parent, const engine::RectDef& rect,
                           std::string_view sprite, std::string_view icon);
// The art sprite of that name, or a sprite without image under the same name (drawn as the
// image's colour) when the art is not loaded.
[[nodiscard]] engine::Sprite SpriteOf(std::string_view name);
// Text on the window.
engine::UIText& Text(std::string name, engine::Transform& parent, const engine::RectDef& rect, std::string text,
                     float fontSize, engine::Color color = TextColor);

// Gives the button the press animation and makes its clicks call the handler of the dialog (or of
// any component) while it exists.
void Animate(engine::Button& button);
template <class D>
void Bind(engine::Button& button, D& target, void (D::*handler)()) {
    Animate(button);
    const engine::Ref<D> ref(target);
    button.AddClickListener([ref, handler] {
        if (D* d = ref.Get()) (d->*handler)();
    });
}

}  // namespace App::DialogLayout
