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

// How a window is drawn; the defaults are the look of the game's dialogs. The colours stand in
// for the panel and band art when it is not loaded.
struct WindowDef {
    engine::Vector2 size{600.0f, 400.0f};
    engine::Vector2 position{0.0f, -10.0f};  // of its centre, from the canvas centre
    engine::Color panelColor = engine::Color::FromBytes(58, 66, 82);
    // The title band, on the window: by default four fifths of its width, across its top edge.
    engine::RectDef band{{0.1f, 1.0f}, {0.9f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 76.0f}};
    engine::Color bandColor = engine::Color::FromBytes(226, 172, 64);
    float titleSize = 40.0f;
    engine::Color titleColor = TitleColor;
};

// The root fills the canvas; a dimmed backdrop takes every press outside the window.
void Root(engine::GameObject& root);
// A window of the size at the centre, with a title band; answers the window's layer (the one the
// zoom transition scales).
engine::GameObject& Window(engine::GameObject& root, engine::Vector2 size, std::string title);
// The same, drawn as the definition says.
engine::GameObject& StyledWindow(engine::GameObject& root, const WindowDef& def, std::string title);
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

// Makes the button's clicks call the handler of the dialog (or of any component) while it exists.
template <class D>
void Connect(engine::Button& button, D& target, void (D::*handler)()) {
    const engine::Ref<D> ref(target);
    button.AddClickListener([ref, handler] {
        if (D* d = ref.Get()) (d->*handler)();
    });
}
// Gives the button the press animation.
void Animate(engine::Button& button);
// Connect, with the press animation.
template <class D>
void Bind(engine::Button& button, D& target, void (D::*handler)()) {
    Animate(button);
    Connect(button, target, handler);
}

}  // namespace App::DialogLayout
