#pragma once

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
class TilemapRenderer : public Renderer {
public:
    // The map is shared with whoever edits it; changes show on the next frame.
    void SetTilemap(std::shared_ptr<TilemapGroup> tilemap) { _tilemap = std::move(tilemap); }
    [[nodiscard]] TilemapGroup* Tilemap() const noexcept { return _tilemap.get(); }

    void SetAtlas(std::shared_ptr<const SpriteAtlas> atlas);
    [[nodiscard]] const std::shared_ptr<const SpriteAtlas>& Atlas() const noexcept { return _atlas; }

    [[nodiscard]] Color GetColor() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }

    void Draw(RenderContext& context) override;

private:
    const Sprite* SpriteFor(int tileId);

    std::shared_ptr<TilemapGroup> _tilemap;
    std::shared_ptr<const SpriteAtlas> _atlas;
    std::vector<const Sprite*> _spriteById;  // index: tile id
    std::vector<bool> _reported;             // tile ids already reported as missing
    Color _color = Color::White();
};

}  // namespace engine
