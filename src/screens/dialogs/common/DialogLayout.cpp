/*
 * Assembles the windows, buttons and texts from which the dialog templates are built. A template
 * calls Root first, then Window or StyledWindow for the layer, and places its controls under that
 * layer. Both button builders draw a background panel, put the icon or caption on it as children
 * and add the Button component to the background's own object. Colours chosen by sprite name stand
 * in for art that is not loaded.
 */
#include "screens/dialogs/common/DialogLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "presentation/UiArt.h"
#include "presentation/dialogs/DialogHelper.h"
#include "screens/hud/HudArt.h"

namespace App::DialogLayout {
namespace {

// The colour for a button whose art is missing, close in hue to the sprite's name. A name not
// listed gets the slate that WindowDef also uses for its panel.
engine::Color Fallback(std::string_view sprite) {
    if (sprite == "button_green") return engine::Color::FromBytes(78, 170, 84);
    if (sprite == "button_red") return engine::Color::FromBytes(206, 74, 62);
    if (sprite == "button_blue") return engine::Color::FromBytes(70, 128, 210);
    if (sprite == "button_gold") return engine::Color::FromBytes(226, 172, 64);
    return engine::Color::FromBytes(58, 66, 82);
}

}  // namespace

void Root(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().Stretch();
    engine::UIBuilder::Panel("Backdrop", root.GetTransform(), engine::RectDef::Fill(),
                             engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
}

// Sets only the size and leaves the rest to WindowDef's defaults, so the window's centre sits 10
// units below the canvas centre.
engine::GameObject& Window(engine::GameObject& root, engine::Vector2 size, std::string title) {
    WindowDef def;
    def.size = size;
    return StyledWindow(root, def, std::move(title));
}

engine::GameObject& StyledWindow(engine::GameObject& root, const WindowDef& def, std::string title) {
    engine::GameObject& layer =
        engine::UIBuilder::Object("Layer", root.GetTransform(), engine::RectDef::At(def.position, def.size));
    Orvane::UiArt::Panel("Panel", layer.GetTransform(), engine::RectDef::Fill(), "panel", def.panelColor);
    Orvane::UiArt::Panel("TitleBand", layer.GetTransform(), def.band, "button_gold", def.bandColor);
    engine::UIBuilder::Label("Title", layer.GetTransform(), def.band, std::move(title), def.titleSize, def.titleColor);
    return layer;
}

engine::Button& Button(std::string name, engine::Transform& parent, const engine::RectDef& rect,
                       std::string_view sprite, std::string caption, float fontSize, std::string_view icon) {
    engine::Image& background = Orvane::UiArt::Panel(std::move(name), parent, rect, sprite, Fallback(sprite));
    engine::GameObject& object = background.GetGameObject();
    if (!icon.empty()) {
        // The icon and caption are sized from rect.size.y, so rect must carry the button's real
        // height there, not an offset from stretched anchors. A 72 high button gets an icon of
        // 44.64 a side, starting 14 units from its left edge.
        const float side = rect.size.y * 0.62f;
        const engine::RectDef at{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, 0.0f}, {side, side}};
        HudArt::Icon("Icon", object.GetTransform(), at, icon).SetRaycastTarget(false);
    }
    if (!caption.empty()) {
        // Without an icon the caption keeps a margin of 6 on every side. With one, the rect
        // shrinks by 0.6 of the height and moves right by half of that, so only the left margin
        // grows: at height 72 the shift is 21.6 and the left margin becomes 49.2, while the right
        // one stays 6.
        engine::RectDef label = engine::RectDef::Fill(6.0f);
        if (!icon.empty()) {
            label.anchorMin = {0.0f, 0.0f};
            label.position = {rect.size.y * 0.3f, 0.0f};
            label.size = {-12.0f - rect.size.y * 0.6f, -12.0f};
        }
        engine::UIBuilder::Label("Label", object.GetTransform(), label, std::move(caption), fontSize, TextColor)
            .SetRaycastTarget(false);
    }
    return object.AddComponent<engine::Button>();
}

engine::Button& IconButton(std::string name, engine::Transform& parent, const engine::RectDef& rect,
                           std::string_view sprite, std::string_view icon) {
    engine::Image& background = Orvane::UiArt::Panel(std::move(name), parent, rect, sprite, Fallback(sprite));
    engine::GameObject& object = background.GetGameObject();
    // The margin around the icon is 0.18 of the button's height, 12.96 units at 72. The icon takes
    // no raycasts, so a press on it goes to the button's background.
    HudArt::Icon("Icon", object.GetTransform(), engine::RectDef::Fill(rect.size.y * 0.18f), icon)
        .SetRaycastTarget(false);
    return object.AddComponent<engine::Button>();
}

engine::Sprite SpriteOf(std::string_view name) {
    if (const engine::Sprite* art = Orvane::UiArt::Find(name)) return *art;
    engine::Sprite sprite;
    sprite.name = std::string(name);
    return sprite;
}

void Animate(engine::Button& button) {
    Orvane::DialogHelper::UpdateButtonAnimation(button, Orvane::ButtonAnimation::ZoomIn);
}

engine::UIText& Text(std::string name, engine::Transform& parent, const engine::RectDef& rect, std::string text,
                     float fontSize, engine::Color color) {
    auto& label = engine::UIBuilder::Label(std::move(name), parent, rect, std::move(text), fontSize, color);
    // Text placed over a control must not take the presses meant for it.
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace App::DialogLayout
