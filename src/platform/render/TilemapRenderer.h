#pragma once

#include "platform/core/Vector.h"
#include "platform/render/Color.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

class SpriteAtlas;
struct Sprite;
class TilemapGroup;

// Draws every layer of a tile map, the first layer lowest, with a tile atlas whose sprites are
// named by tile id ("40" draws tile id 40, the layer's tileset offset included). In the
// renderer's local space cell (x, y) covers x to x + 1 and y to y + 1; the transform's world
// position and scale place that space (its rotation is not applied). The whole map sorts as one
// renderer at the transform's z. A tile id without a sprite is reported once and skipped.
//
// Where the device can render into textures, the layers are drawn once, at their on-screen size,
// into a cached texture that each frame copies unscaled in one draw; the cache is rebuilt when a
// layer's revision, the map, the atlas, the on-screen size or the device changes.
class TilemapRenderer : public Renderer {
public:
    TilemapRenderer();
    ~TilemapRenderer() override;

    // The map is shared with whoever edits it; changes show on the next frame.
    void SetTilemap(std::shared_ptr<TilemapGroup> tilemap);
    [[nodiscard]] TilemapGroup* Tilemap() const noexcept { return _tilemap.get(); }

    void SetAtlas(std::shared_ptr<const SpriteAtlas> atlas);
    [[nodiscard]] const std::shared_ptr<const SpriteAtlas>& Atlas() const noexcept { return _atlas; }

    [[nodiscard]] Color GetColor() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }

    void Draw(RenderContext& context) override;

private:
    struct Cache;

    const Sprite* SpriteFor(int tileId);
    // Draws every layer's tiles with cell (x, y) at origin + (x, y) x cellSize, culled to the view.
    void DrawTiles(RenderContext& context, Vector2 origin, Vector2 cellSize, Color color);
    // Answers false when the cache cannot serve (no render targets, a map too large for one texture).
    bool DrawCached(RenderContext& context, Vector2 origin, Vector2 cellSize);

    std::shared_ptr<TilemapGroup> _tilemap;
    std::shared_ptr<const SpriteAtlas> _atlas;
    std::vector<const Sprite*> _spriteById;  // index: tile id
    std::vector<bool> _reported;             // tile ids already reported as missing
    Color _color = Color::White();
    std::unique_ptr<Cache> _cache;
};

}  // namespace engine
