/*
 * Builds the frame of a small dialog and the buttons on it. Build fills the root, adds the
 * backdrop and the panel with its header, and returns the layer, which callers then hand to
 * AddButton to place their controls. Art is looked up by name through UiArt::Find, and a missing
 * sprite leaves a plain colour or a sprite that carries only its name.
 */
#include "screens/dialogs/common/DialogFrame.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "presentation/UiArt.h"
#include "presentation/dialogs/DialogHelper.h"

namespace App {

using engine::Color;
using engine::RectDef;
using engine::UIBuilder;

engine::RectTransform& DialogFrame::Build(engine::GameObject& root, std::string title, engine::Vector2 size) {
    root.AddComponent<engine::RectTransform>().Stretch();
    UIBuilder::Panel("Backdrop", root.GetTransform(), RectDef::Fill(), Color{0.0f, 0.0f, 0.0f, 0.55f});
    engine::GameObject& layer = UIBuilder::Object("Layer", root.GetTransform(), RectDef::At({0.0f, 0.0f}, size));
    Orvane::UiArt::Panel("Panel", layer.GetTransform(), RectDef::Fill(), "panel", Color::FromBytes(46, 52, 64));
    // Anchored to both top corners with the pivot on the top edge, so the header spans the layer's
    // full width and hangs 64 units down inside it. The title uses the same rect.
    const RectDef header{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 64.0f}};
    Orvane::UiArt::Panel("Header", layer.GetTransform(), header, "button_gold", Color::FromBytes(214, 160, 60));
    UIBuilder::Label("Title", layer.GetTransform(), header, std::move(title), 34.0f, Color::FromBytes(40, 30, 16));
    return *layer.GetComponent<engine::RectTransform>();
}

engine::Button& DialogFrame::AddButton(engine::RectTransform& layer, std::string name, engine::Vector2 position,
                                       engine::Vector2 size, std::string_view sprite, std::string caption,
                                       std::function<void()> onClick) {
    engine::Button& button =
        UIBuilder::TextButton(std::move(name), layer.GetGameObject().GetTransform(), RectDef::At(position, size),
                              Color::FromBytes(76, 160, 80), std::move(caption), 32.0f);
    // The button is already complete in plain green, so missing art needs no further step. With
    // the art, white replaces that green as the image's colour.
    if (const engine::Sprite* art = Orvane::UiArt::Find(sprite)) {
        if (auto* image = button.GetGameObject().GetComponent<engine::Image>()) {
            image->SetSprite(*art);
            image->SetBorder(12);
            image->SetColor(Color::White());
        }
    }
    Orvane::DialogHelper::UpdateButtonAnimation(button, Orvane::ButtonAnimation::ZoomIn);
    button.AddClickListener(std::move(onClick));
    return button;
}

engine::Sprite DialogFrame::SpriteOf(std::string_view name) {
    if (const engine::Sprite* art = Orvane::UiArt::Find(name)) return *art;
    engine::Sprite sprite;
    sprite.name = std::string(name);
    return sprite;
}

}  // namespace App
