/*
 * Builds widget trees in layers: Object creates a child with its layout, Panel and Label add one
 * drawing component to such an object, and TextButton combines a panel, an optional caption child
 * and a button. The returned references let the caller go on configuring what was made.
 */
#include "platform/ui/UIBuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"

namespace engine {

RectDef RectDef::At(Vector2 position, Vector2 size, Vector2 anchor) {
    RectDef def;
    def.anchorMin = anchor;
    def.anchorMax = anchor;
    def.position = position;
    def.size = size;
    return def;
}

RectDef RectDef::Fill(float margin) {
    RectDef def;
    def.anchorMin = {0.0f, 0.0f};
    def.anchorMax = {1.0f, 1.0f};
    // The size delta is added to the anchors' span, so a margin of 10 in a parent 200 wide gives
    // 200 - 20 = 180; the default centre pivot splits the difference evenly between both sides.
    def.size = {-2.0f * margin, -2.0f * margin};
    return def;
}

// Sets every layout property from the definition, so RectTransform's own defaults have no effect
// here.
GameObject& UIBuilder::Object(std::string name, Transform& parent, const RectDef& rect) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    RectTransform& layout = object.AddComponent<RectTransform>();
    layout.SetAnchors(rect.anchorMin, rect.anchorMax);
    layout.SetPivot(rect.pivot);
    layout.SetAnchoredPosition(rect.position);
    layout.SetSizeDelta(rect.size);
    return object;
}

Image& UIBuilder::Panel(std::string name, Transform& parent, const RectDef& rect, Color color) {
    Image& image = Object(std::move(name), parent, rect).AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Image& UIBuilder::Panel(std::string name, Transform& parent, const RectDef& rect, const Sprite& sprite, int border,
                        Color tint) {
    Image& image = Object(std::move(name), parent, rect).AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetColor(tint);
    // Borders are authored for a canvas unit of one sprite pixel times this.
    image.SetBorder(border, 0.5f);
    return image;
}

UIText& UIBuilder::Label(std::string name, Transform& parent, const RectDef& rect, std::string text, float fontSize,
                         Color color, TextAlignment alignment) {
    UIText& label = Object(std::move(name), parent, rect).AddComponent<UIText>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    return label;
}

Button& UIBuilder::TextButton(std::string name, Transform& parent, const RectDef& rect, Color color,
                              std::string caption, float fontSize, Color captionColor) {
    Image& background = Panel(std::move(name), parent, rect, color);
    GameObject& object = background.GetGameObject();
    // An empty caption creates no child, so code that looks for "Label" must allow for its
    // absence.
    if (!caption.empty()) {
        Label("Label", object.GetTransform(), RectDef::Fill(), std::move(caption), fontSize, captionColor);
    }
    // The button sits on the background's own object, so both share one rectangle.
    return object.AddComponent<Button>();
}

}  // namespace engine
