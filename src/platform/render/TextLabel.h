#pragma once

#include "platform/render/Color.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

enum class TextAlignment { Left, Center, Right };

// A line of text in the world, drawn with the default font (Fonts). Its height is a world
// size, so it scales with the camera; the glyphs are rasterised at the screen size they need
// and kept until the text, the size or the zoom changes.
class TextLabel : public Renderer {
public:
    [[nodiscard]] const std::string& Text() const noexcept { return _text; }
    void SetText(std::string text);

    // Line height in world units (before the transform's scale).
    [[nodiscard]] float Height() const noexcept { return _height; }
    void SetHeight(float height);

    [[nodiscard]] Color GetColor() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }

    // Which end of the line sits on the transform's position; the line is centred vertically.
    [[nodiscard]] TextAlignment Alignment() const noexcept { return _alignment; }
    void SetAlignment(TextAlignment alignment) noexcept { _alignment = alignment; }

    void Draw(RenderContext& context) override;

private:
    std::string _text;
    float _height = 1.0f;
    Color _color = Color::White();
    TextAlignment _alignment = TextAlignment::Center;
    std::shared_ptr<Texture> _image;  // _text rasterised at _imagePixels
    int _imagePixels = 0;
};

}  // namespace engine
