/*
 * Draws a line of text by rasterising it to an image and stretching that image to a world size.
 * SetText drops the image, while Draw notices a new height, scale or zoom by comparing the pixel
 * size it needs with the one it last used.
 */
#include "platform/render/TextLabel.h"

#include "platform/render/Font.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TextLabel::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _image.reset();
    _imagePixels = 0;
}

void TextLabel::SetHeight(float height) {
    // Zero, negative, infinite and NaN heights are ignored and the old height stays.
    if (!(height > 0.0f) || !std::isfinite(height)) return;
    _height = height;
}

void TextLabel::Draw(RenderContext& context) {
    if (_text.empty()) return;
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const float worldHeight = _height * std::fabs(scale.y);
    // Rasterised at the on-screen size, capped so a huge zoom cannot ask for a giant image.
    const int pixels = static_cast<int>(std::lround(std::min(worldHeight * context.View().PixelsPerUnit(), 512.0f)));
    if (pixels < 4) return;
    if (_image == nullptr || _imagePixels != pixels) {
        auto font = Fonts::Get(pixels);
        if (font == nullptr) return;
        _image = font->Render(_text);
        _imagePixels = pixels;
        if (_image == nullptr) return;
    }
    // The face's line box is taller than the pixel size asked for; keep its proportions.
    const float lineHeight = _height * _image->Height() / static_cast<float>(_imagePixels);
    const float lineWidth = lineHeight * _image->Width() / static_cast<float>(_image->Height());
    const float pivotX = _alignment == TextAlignment::Left ? 0.0f : _alignment == TextAlignment::Right ? 1.0f : 0.5f;

    const Vector3 position = transform.Position();
    SpriteDraw draw;
    draw.position = {position.x, position.y};
    // The scale is applied here, so the line size above starts from _height and not from
    // worldHeight, which already holds it.
    draw.scale = {scale.x, scale.y};
    draw.rotationDegrees = transform.RotationZ();
    draw.color = _color;
    context.DrawTexture(*_image, {lineWidth, lineHeight}, {pivotX, 0.5f}, draw);
}

}  // namespace engine
