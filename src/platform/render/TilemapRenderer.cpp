#include "platform/render/TilemapRenderer.h"

#include "platform/core/Console.h"
#include "platform/render/RenderContext.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tilemap/TilemapGroup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {

void TilemapRenderer::SetAtlas(std::shared_ptr<const SpriteAtlas> atlas)
{
    _atlas = std::move(atlas);
    _spriteById.clear();
    _reported.clear();
    if (_atlas == nullptr) return;
    for (const Sprite& sprite : _atlas->Sprites()) {
        int id = -1;
        const char* begin = sprite.name.data();
        const char* end = begin + sprite.name.size();
        auto [ptr, ec] = std::from_chars(begin, end, id);
        if (ec != std::errc() || ptr != end || id < 0 || id > TileCodec::MaxTileId) continue;
        if (static_cast<std::size_t>(id) >= _spriteById.size()) _spriteById.resize(static_cast<std::size_t>(id) + 1, nullptr);
        _spriteById[static_cast<std::size_t>(id)] = &sprite;
    }
}

const Sprite* TilemapRenderer::SpriteFor(int tileId)
{
    const auto index = static_cast<std::size_t>(tileId);
    if (index < _spriteById.size() && _spriteById[index] != nullptr) return _spriteById[index];
    if (index >= _reported.size()) _reported.resize(index + 1, false);
    if (!_reported[index]) {
        _reported[index] = true;
        Console::Warning("TilemapRenderer on " + GetGameObject().Name() + ": no sprite for tile id " +
                         std::to_string(tileId));
    }
    return nullptr;
}

void TilemapRenderer::Draw(RenderContext& context)
{
    if (_tilemap == nullptr || _atlas == nullptr) return;
    const Transform& transform = GetTransform();
    const Vector3 origin = transform.Position();
    const Vector3 scale = transform.LossyScale();
    const float cellWidth = std::fabs(scale.x), cellHeight = std::fabs(scale.y);
    if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f)) return;

    // Only the cells the camera sees (plus one for rounding) are visited.
    const CameraView& view = context.View();
    const Vector2 centre = view.centre;
    const float halfWidth = view.VisibleWidth() * 0.5f, halfHeight = view.VisibleHeight() * 0.5f;
    const auto cellAt = [](float world, float start, float size) {
        return static_cast<long long>(std::floor((world - start) / size));
    };

    SpriteDraw draw;
    draw.color = _color;
    for (const auto& layer : _tilemap->Layers()) {
        const CellBounds bounds = layer->Bounds();
        if (bounds.IsEmpty()) continue;
        const int minX = static_cast<int>(std::max<long long>(bounds.MinX(), cellAt(centre.x - halfWidth, origin.x, cellWidth) - 1));
        const int maxX = static_cast<int>(std::min<long long>(bounds.MaxX(), cellAt(centre.x + halfWidth, origin.x, cellWidth) + 1));
        const int minY = static_cast<int>(std::max<long long>(bounds.MinY(), cellAt(centre.y - halfHeight, origin.y, cellHeight) - 1));
        const int maxY = static_cast<int>(std::min<long long>(bounds.MaxY(), cellAt(centre.y + halfHeight, origin.y, cellHeight) + 1));
        const int offset = layer->TilesetOffset();
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                const TileWord word = layer->GetWord(x, y);
                if (TileCodec::IsEmpty(word)) continue;
                const TileFields fields = TileCodec::Decode(word);
                const Sprite* sprite = SpriteFor(offset + fields.tileId);
                if (sprite == nullptr) continue;
                const Vector2 size = sprite->WorldSize();
                // Each tile is stretched over its cell whatever its pixel size, centred in it.
                draw.scale = {cellWidth / size.x, cellHeight / size.y};
                draw.position = {origin.x + (x + 0.5f) * cellWidth - (0.5f - sprite->pivot.x) * cellWidth,
                                 origin.y + (y + 0.5f) * cellHeight - (0.5f - sprite->pivot.y) * cellHeight};
                // Our quarter turn comes before the flips and SDL flips before it turns; a
                // quarter turn swaps the axes, so the flips swap too.
                draw.rotationDegrees = fields.rotate90 ? -90.0f : 0.0f;
                draw.flipX = fields.rotate90 ? fields.flipY : fields.flipX;
                draw.flipY = fields.rotate90 ? fields.flipX : fields.flipY;
                context.DrawSprite(*sprite, draw);
            }
        }
    }
}

}  // namespace engine
