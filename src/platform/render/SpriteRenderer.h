#pragma once

#include "platform/render/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <optional>

namespace engine {

// Draws one sprite with its pivot on the transform's world position, turned by the world
// rotation and sized by the world scale (a negative scale mirrors, like a flip).
class SpriteRenderer : public Renderer {
public:
    // The sprite is copied (it shares its atlas image); no sprite draws nothing.
    void SetSprite(const Sprite& sprite) { _sprite = sprite; }
    void SetSprite(const Sprite* sprite);
    void ClearSprite() noexcept { _sprite.reset(); }
    [[nodiscard]] const Sprite* GetSprite() const noexcept { return _sprite ? &*_sprite : nullptr; }

    // Multiplies the image; alpha 0 draws nothing.
    [[nodiscard]] Color GetColor() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }

    [[nodiscard]] bool FlipX() const noexcept { return _flipX; }
    void SetFlipX(bool flip) noexcept { _flipX = flip; }
    [[nodiscard]] bool FlipY() const noexcept { return _flipY; }
    void SetFlipY(bool flip) noexcept { _flipY = flip; }

    void Draw(RenderContext& context) override;

private:
    std::optional<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine
