/*
 * Turns an image's settings into painter calls: one flat fill when it has no sprite or texture,
 * one stretched copy for a plain or partly shown sprite, or nine copies for a bordered one. The
 * setters clean their input first, so Draw can count on a fill amount in [0, 1], a border of at
 * least 0 and a positive divisor.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIPainter.h"

namespace engine {

void Image::SetFillAmount(float amount) noexcept {
    // clamp would let NaN through, so every non-finite amount, even +infinity, becomes 0.
    _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::SetBorder(int spritePixels, float spritePixelsPerUnit) noexcept {
    _border = std::max(0, spritePixels);
    _borderPixelsPerUnit = spritePixelsPerUnit > 0.0f ? spritePixelsPerUnit : 1.0f;
}

void Image::Draw(UIPainter& painter, const PixelBox& box, float scale) {
    if (_fillAmount <= 0.0f) return;
    PixelBox shown = box;
    shown.width = box.width * _fillAmount;
    const Color color = GetColor();
    if (!_sprite || _sprite->texture == nullptr) {
        painter.Fill(shown, color);
        return;
    }
    const Texture& texture = *_sprite->texture;
    const PixelRect& rect = _sprite->rect;
    const int sourceWidth = std::max(1, static_cast<int>(std::lround(rect.width * _fillAmount)));
    // Opposite borders may meet but not overlap: 10 on a 16 by 40 sprite becomes 8.
    const int border = std::min({_border, rect.width / 2, rect.height / 2});
    const float edge = border * scale / _borderPixelsPerUnit;
    // A box narrower or lower than two edges would give the middle slice a negative size.
    if (border == 0 || _fillAmount < 1.0f || edge * 2.0f > box.width || edge * 2.0f > box.height) {
        painter.Draw(texture, {rect.x, rect.y, sourceWidth, rect.height}, shown, color);
        return;
    }
    // Nine slices: corners unstretched, edges stretched along one axis, the middle along both.
    const int sx[4] = {rect.x, rect.x + border, rect.x + rect.width - border, rect.x + rect.width};
    const int sy[4] = {rect.y, rect.y + border, rect.y + rect.height - border, rect.y + rect.height};
    const float dx[4] = {box.x, box.x + edge, box.x + box.width - edge, box.x + box.width};
    const float dy[4] = {box.y, box.y + edge, box.y + box.height - edge, box.y + box.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.Draw(texture, {sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]},
                         {dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]}, color);
        }
    }
}

}  // namespace engine
