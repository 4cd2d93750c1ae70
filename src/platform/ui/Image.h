#pragma once

#include <optional>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

// A sprite stretched over the rectangle, or a plain colour without one. The fill amount cuts
// it from the left (1 draws it whole, 0 nothing). A border in sprite pixels keeps that much of
// each edge unstretched (a nine-slice panel), drawn at the given pixels per canvas unit.
class Image final : public Graphic {
public:
    void SetSprite(const Sprite& sprite) { _sprite = sprite; }
    void ClearSprite() noexcept { _sprite.reset(); }
    [[nodiscard]] const Sprite* GetSprite() const noexcept { return _sprite ? &*_sprite : nullptr; }

    [[nodiscard]] float FillAmount() const noexcept { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount) noexcept;

    [[nodiscard]] int Border() const noexcept { return _border; }
    void SetBorder(int spritePixels, float spritePixelsPerUnit = 1.0f) noexcept;

    void Draw(UIPainter& painter, const PixelBox& box, float scale) override;

private:
    std::optional<Sprite> _sprite;
    float _fillAmount = 1.0f;
    int _border = 0;
    float _borderPixelsPerUnit = 1.0f;
};

}  // namespace engine
