#pragma once

#include <string>

#include "platform/core/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"

namespace engine {

class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
class UIText;

// Where a new interface object goes in its parent's rectangle: anchors, pivot, anchored
// position and size delta, in canvas units (see RectTransform).
struct RectDef {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0.0f, 0.0f};
    Vector2 size{100.0f, 100.0f};

    // Pinned at the parent's centre (or an anchor point), of the given size.
    static RectDef At(Vector2 position, Vector2 size, Vector2 anchor = {0.5f, 0.5f});
    // Filling the parent, inset by margin on every side.
    static RectDef Fill(float margin = 0.0f);
};

// The few helpers every template builder uses to lay out its widget tree.
class UIBuilder {
public:
    static GameObject& Object(std::string name, Transform& parent, const RectDef& rect);
    // A plain colour panel, or a sprite (nine-sliced by border sprite pixels when given).
    static Image& Panel(std::string name, Transform& parent, const RectDef& rect, Color color);
    static Image& Panel(std::string name, Transform& parent, const RectDef& rect, const Sprite& sprite, int border = 0,
                        Color tint = Color::White());
    static UIText& Label(std::string name, Transform& parent, const RectDef& rect, std::string text, float fontSize,
                         Color color = Color::White(), TextAlignment alignment = TextAlignment::Center);
    // A button with a background panel and an optional caption child called "Label".
    static Button& TextButton(std::string name, Transform& parent, const RectDef& rect, Color color,
                              std::string caption, float fontSize, Color captionColor = Color::White());
};

}  // namespace engine
