/*
 * Gathers the stored sprite, tint, flips and the transform's world placement into one SpriteDraw
 * and hands it to the RenderContext.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderContext.h"
#include "platform/scene/Transform.h"

namespace engine {

// Null clears the sprite, so the result of SpriteAtlas::Find can be passed on without a check.
void SpriteRenderer::SetSprite(const Sprite* sprite) {
    if (sprite == nullptr)
        _sprite.reset();
    else
        _sprite = *sprite;
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!_sprite) return;
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 scale = transform.LossyScale();
    SpriteDraw draw;
    draw.position = {position.x, position.y};
    draw.scale = {scale.x, scale.y};
    draw.rotationDegrees = transform.RotationZ();
    draw.color = _color;
    draw.flipX = _flipX;
    draw.flipY = _flipY;
    context.DrawSprite(*_sprite, draw);
}

}  // namespace engine
