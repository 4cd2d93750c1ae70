/*
 * Draws a tile map from a cached picture where it can, and tile by tile otherwise. Draw takes
 * origin and cell size from the transform and tries DrawCached; when that answers false, DrawTiles
 * draws straight into the caller's context. DrawCached fills its texture through the same
 * DrawTiles, so both ways share tile lookup, placement and flips. Sprites come from the id table
 * that SetAtlas builds, whose pointers stay valid because the renderer holds the atlas.
 */
#include "platform/render/TilemapRenderer.h"

#include "platform/core/Console.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tilemap/TilemapGroup.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Widest or tallest cached picture, in pixels; larger maps draw tile by tile.
constexpr std::int64_t MaxCachePixels = 4096;

}  // namespace

// The picture together with the values it was made from; DrawCached reuses it only while all of
// them still match. map and atlas serve only for comparing addresses.
struct TilemapRenderer::Cache {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<RenderDevice> device;  // a destroyed device freed the texture with it
    const TilemapGroup* map = nullptr;
    const SpriteAtlas* atlas = nullptr;
    CellBounds bounds;
    long long width = 0, height = 0;  // pixels
    // One entry per layer in layer order, empty layers included, so adding or removing a layer
    // changes the length and fails the comparison.
    std::vector<std::uint64_t> revisions;
    std::uint64_t resetEpoch = 0;
    // What each frame copies; the whole picture when its pixels could not be read back.
    std::vector<TexturePart> parts;

    ~Cache() { Release(); }
    // Drops the texture only. The other values may go stale, since a null texture alone forces a
    // rebuild.
    void Release() {
        if (texture != nullptr && !device.expired()) SDL_DestroyTexture(texture);
        texture = nullptr;
    }
};

TilemapRenderer::TilemapRenderer() : _cache(std::make_unique<Cache>()) {}
TilemapRenderer::~TilemapRenderer() = default;

void TilemapRenderer::SetTilemap(std::shared_ptr<TilemapGroup> tilemap) {
    _tilemap = std::move(tilemap);
    // Needed because the cache knows the map by its address: a new map could be allocated where
    // the old one was and pass for it.
    _cache->Release();
}

void TilemapRenderer::SetAtlas(std::shared_ptr<const SpriteAtlas> atlas) {
    _atlas = std::move(atlas);
    _cache->Release();
    // These pointers lead into the previous atlas. Clearing _reported lets ids missing from the
    // new atlas be reported again.
    _spriteById.clear();
    _reported.clear();
    if (_atlas == nullptr) return;
    for (const Sprite& sprite : _atlas->Sprites()) {
        int id = -1;
        const char* begin = sprite.name.data();
        const char* end = begin + sprite.name.size();
        auto [ptr, ec] = std::from_chars(begin, end, id);
        // Only names that are a whole number in range count: "40" is taken, "40a", "tree" and "-3"
        // are skipped. When two names give the same id, the later sprite wins.
        if (ec != std::errc() || ptr != end || id < 0 || id > TileCodec::MaxTileId) continue;
        if (static_cast<std::size_t>(id) >= _spriteById.size())
            _spriteById.resize(static_cast<std::size_t>(id) + 1, nullptr);
        _spriteById[static_cast<std::size_t>(id)] = &sprite;
    }
}

const Sprite* TilemapRenderer::SpriteFor(int tileId) {
    const auto index = static_cast<std::size_t>(tileId);
    if (index < _spriteById.size() && _spriteById[index] != nullptr) return _spriteById[index];
    // _reported grows to the highest missing id seen, so each missing id warns once until the
    // atlas is set again.
    if (index >= _reported.size()) _reported.resize(index + 1, false);
    if (!_reported[index]) {
        _reported[index] = true;
        Console::Warning("TilemapRenderer on " + GetGameObject().Name() + ": no sprite for tile id " +
                         std::to_string(tileId));
    }
    return nullptr;
}

void TilemapRenderer::Draw(RenderContext& context) {
    if (_tilemap == nullptr || _atlas == nullptr) return;
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 scale = transform.LossyScale();
    const Vector2 origin{position.x, position.y};
    // Only the size of the scale is used, so a negative scale does not mirror the map.
    const Vector2 cellSize{std::fabs(scale.x), std::fabs(scale.y)};
    // DrawTiles divides by the cell size, so zero must not get through; the negated tests turn NaN
    // away as well.
    if (!(cellSize.x > 0.0f) || !(cellSize.y > 0.0f)) return;
    if (!DrawCached(context, origin, cellSize)) DrawTiles(context, origin, cellSize, _color);
}

// Answering true means the frame is dealt with, which includes having nothing to show; false sends
// Draw on to DrawTiles.
bool TilemapRenderer::DrawCached(RenderContext& context, Vector2 origin, Vector2 cellSize) {
    const std::shared_ptr<RenderDevice>& device = context.Device();
    SDL_Renderer* renderer = device->Sdl();
    if (SDL_RenderTargetSupported(renderer) == SDL_FALSE || _spriteById.empty()) return false;

    // The union of the layers' bounds, and the revisions the picture is made of.
    CellBounds bounds;
    std::vector<std::uint64_t> revisions;
    revisions.reserve(_tilemap->LayerCount());
    for (const auto& layer : _tilemap->Layers()) {
        revisions.push_back(layer->Revision());
        const CellBounds& b = layer->Bounds();
        if (b.IsEmpty()) continue;
        if (bounds.IsEmpty()) {
            bounds = b;
            continue;
        }
        const int minX = std::min(bounds.MinX(), b.MinX()), minY = std::min(bounds.MinY(), b.MinY());
        const int maxX = std::max(bounds.MaxX(), b.MaxX()), maxY = std::max(bounds.MaxY(), b.MaxY());
        // The maxima are inclusive, hence the + 1: layers spanning x 0 to 9 and -3 to 4 join to x
        // -3, width 13.
        bounds = {minX, minY, maxX - minX + 1, maxY - minY + 1};
    }
    if (bounds.IsEmpty()) return true;  // nothing to draw
    // The picture is made at its on-screen size, so each frame copies it without scaling; the
    // edges are rounded as RenderContext rounds them, which gives the same size.
    const Vector2 worldSize{bounds.width * cellSize.x, bounds.height * cellSize.y};
    const Vector2 corner{origin.x + bounds.x * cellSize.x, origin.y + bounds.y * cellSize.y};
    const CameraView& view = context.View();
    const float ppu = view.PixelsPerUnit();
    const Vector2 anchor = view.WorldToScreen(corner);
    const float topF = anchor.y - worldSize.y * ppu;
    // Both edges are rounded and then subtracted, because rounding the width alone can differ by a
    // pixel: a left edge at 10.4 and a width of 20.3 give 31 - 10 = 21, not 20.
    const long long width = std::lround(anchor.x + worldSize.x * ppu) - std::lround(anchor.x);
    const long long height = std::lround(topF + worldSize.y * ppu) - std::lround(topF);
    if (width <= 0 || height <= 0) return true;  // too small to show
    if (width > MaxCachePixels || height > MaxCachePixels) return false;

    Cache& cache = *_cache;
    // The tint is left out of the comparison because it is applied when the picture is copied, so
    // SetColor costs no rebuild.
    const bool fresh = cache.texture != nullptr && cache.device.lock() == device && cache.map == _tilemap.get() &&
                       cache.atlas == _atlas.get() && cache.bounds == bounds && cache.width == width &&
                       cache.height == height && cache.revisions == revisions &&
                       cache.resetEpoch == RenderSystem::TargetsResetEpoch();
    if (!fresh) {
        cache.Release();
        cache.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          static_cast<int>(width), static_cast<int>(height));
        if (cache.texture == nullptr) return false;
        cache.device = device;
        SDL_SetTextureBlendMode(cache.texture, SDL_BLENDMODE_BLEND);
        // The caller's target is remembered here and must be set again once the picture is drawn
        // and read back.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        if (SDL_SetRenderTarget(renderer, cache.texture) != 0) {
            cache.Release();
            return false;
        }
        // Cells without a tile have to end up with alpha 0, which is how FindTextureParts
        // recognises empty blocks.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        const CameraView local{{bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f},
                               bounds.height * 0.5f,
                               {static_cast<int>(width), static_cast<int>(height)}};
        RenderContext cacheContext(device, local);
        // Drawn in white so that _color is not applied twice, here and again in the copy below.
        DrawTiles(cacheContext, {0.0f, 0.0f}, {1.0f, 1.0f}, Color::White());
        // Copying only what the picture holds spares each frame the empty and the blended
        // parts a map mostly is (a tree layer is mostly empty, a ground layer opaque).
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        // This reads the current render target, so it has to run before the previous one is
        // restored.
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 static_cast<int>(width) * 4) == 0) {
            cache.parts = FindTextureParts(pixels, static_cast<int>(width), static_cast<int>(height));
        } else {
            // Marked as not opaque, since nothing is known about the alpha of its pixels.
            cache.parts = {{{0, 0, static_cast<int>(width), static_cast<int>(height)}, false}};
        }
        SDL_SetRenderTarget(renderer, previous);
        cache.map = _tilemap.get();
        cache.atlas = _atlas.get();
        cache.bounds = bounds;
        cache.width = width;
        cache.height = height;
        cache.revisions = std::move(revisions);
        cache.resetEpoch = RenderSystem::TargetsResetEpoch();
    }

    SpriteDraw draw;
    draw.position = corner;
    draw.color = _color;
    // When the parts cannot be drawn, the whole picture is copied instead, with its lower left
    // corner on the same point.
    if (!context.DrawDeviceTextureParts(cache.texture, static_cast<int>(width), static_cast<int>(height), worldSize,
                                        draw, cache.parts)) {
        context.DrawDeviceTexture(cache.texture, static_cast<int>(width), static_cast<int>(height), worldSize,
                                  {0.0f, 0.0f}, draw);
    }
    return true;
}

void TilemapRenderer::DrawTiles(RenderContext& context, Vector2 origin, Vector2 cellSize, Color color) {
    // Only the cells the camera sees (plus one for rounding) are visited.
    const CameraView& view = context.View();
    const Vector2 centre = view.centre;
    const float halfWidth = view.VisibleWidth() * 0.5f, halfHeight = view.VisibleHeight() * 0.5f;
    // Rounds down rather than towards zero, so that a point half a cell left of the origin falls
    // in cell -1 and not in cell 0.
    const auto cellAt = [](float world, float start, float size) {
        return static_cast<long long>(std::floor((world - start) / size));
    };

    SpriteDraw draw;
    draw.color = color;
    for (const auto& layer : _tilemap->Layers()) {
        const CellBounds bounds = layer->Bounds();
        if (bounds.IsEmpty()) continue;
        // The visible range is cut to the layer's bounds. With the camera at x 5, half a width of
        // 4, origin 0 and cell size 1, cells 0 to 10 remain if the layer reaches that far. A layer
        // wholly outside the view gets a minimum above its maximum, and the loops do not run.
        const int minX = static_cast<int>(
            std::max<long long>(bounds.MinX(), cellAt(centre.x - halfWidth, origin.x, cellSize.x) - 1));
        const int maxX = static_cast<int>(
            std::min<long long>(bounds.MaxX(), cellAt(centre.x + halfWidth, origin.x, cellSize.x) + 1));
        const int minY = static_cast<int>(
            std::max<long long>(bounds.MinY(), cellAt(centre.y - halfHeight, origin.y, cellSize.y) - 1));
        const int maxY = static_cast<int>(
            std::min<long long>(bounds.MaxY(), cellAt(centre.y + halfHeight, origin.y, cellSize.y) + 1));
        const int offset = layer->TilesetOffset();
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                const TileWord word = layer->GetWord(x, y);
                if (TileCodec::IsEmpty(word)) continue;
                const TileFields fields = TileCodec::Decode(word);
                // The table is indexed by the layer's offset plus the stored id; a missing sprite
                // leaves the cell undrawn.
                const Sprite* sprite = SpriteFor(offset + fields.tileId);
                if (sprite == nullptr) continue;
                const Vector2 size = sprite->WorldSize();
                // Each tile is stretched over its cell whatever its pixel size, centred in it.
                draw.scale = {cellSize.x / size.x, cellSize.y / size.y};
                // The draw position is where the pivot lands, so the pivot is added within the
                // cell: cell 3 with pivot 0.5, cell size 2 and origin 10 gives 10 + 3.5 x 2 = 17.
                draw.position = {origin.x + (x + sprite->pivot.x) * cellSize.x,
                                 origin.y + (y + sprite->pivot.y) * cellSize.y};
                // Our quarter turn comes before the flips and SDL flips before it turns; a
                // quarter turn swaps the axes, so the flips swap too.
                draw.rotationDegrees = fields.rotate90 ? -90.0f : 0.0f;
                // A turned tile with only flipX set is therefore drawn with flipY alone.
                draw.flipX = fields.rotate90 ? fields.flipY : fields.flipX;
                draw.flipY = fields.rotate90 ? fields.flipX : fields.flipY;
                context.DrawSprite(*sprite, draw);
            }
        }
    }
}

}  // namespace engine
