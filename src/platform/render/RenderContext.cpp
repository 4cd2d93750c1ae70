/*
 * Maps world-space draws onto target pixels and issues them to the device. DrawSprite, DrawTexture
 * and DrawDeviceTexture all end in Blit, which rounds the edges, skips what is off screen, then
 * writes the surface directly where it can and goes through SDL otherwise. DrawDeviceTextureParts
 * repeats Blit's placement for unscaled copies, so the rounding in the two must change together.
 * FillRect places its own rectangle and makes a similar choice between direct writing and SDL.
 */
#include "platform/render/RenderContext.h"

#include "platform/render/RenderDevice.h"
#include "platform/render/SoftwareTarget.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

RenderContext::RenderContext(std::shared_ptr<RenderDevice> device, const CameraView& view)
    : _device(std::move(device)), _view(view) {}

void RenderContext::DrawSprite(const Sprite& sprite, const SpriteDraw& draw) {
    if (sprite.texture == nullptr) return;
    Copy(*sprite.texture, sprite.rect, sprite.WorldSize(), sprite.pivot, draw);
}

void RenderContext::DrawTexture(const Texture& texture, Vector2 worldSize, Vector2 pivot, const SpriteDraw& draw) {
    Copy(texture, {0, 0, texture.Width(), texture.Height()}, worldSize, pivot, draw);
}

void RenderContext::DrawDeviceTexture(SDL_Texture* texture, int width, int height, Vector2 worldSize, Vector2 pivot,
                                      const SpriteDraw& draw) {
    if (texture == nullptr) return;
    // With no Texture to read pixels from, Blit takes neither the direct path nor the upload.
    Blit(nullptr, texture, {0, 0, width, height}, worldSize, pivot, draw);
}

bool RenderContext::DrawDeviceTextureParts(SDL_Texture* texture, int width, int height, Vector2 worldSize,
                                           const SpriteDraw& draw, std::span<const TexturePart> parts) {
    // True here and in the early returns below means nothing needs drawing; false means this
    // placement cannot be served by copying parts.
    if (texture == nullptr) return true;
    if (draw.color.a <= 0.0f) return true;
    // The negated comparisons also turn away a NaN scale. A negative scale mirrors, so it is
    // refused like the flip flags.
    if (draw.flipX || draw.flipY || !(draw.scale.x > 0.0f) || !(draw.scale.y > 0.0f) ||
        std::fabs(draw.rotationDegrees) > 1e-4f)
        return false;
    const float worldWidth = worldSize.x * draw.scale.x;
    const float worldHeight = worldSize.y * draw.scale.y;
    if (!(worldWidth > 0.0f) || !(worldHeight > 0.0f)) return true;
    // The edges as Blit rounds them.
    const float ppu = _view.PixelsPerUnit();
    const Vector2 anchor = _view.WorldToScreen(draw.position);
    const float leftF = anchor.x;
    // This is Blit's formula with the pivot at (0, 0): the anchor is the bottom-left corner, so
    // the top lies a full height above it.
    const float topF = anchor.y - worldHeight * ppu;
    const int left = static_cast<int>(std::lround(leftF));
    const int top = static_cast<int>(std::lround(topF));
    const int right = static_cast<int>(std::lround(leftF + worldWidth * ppu));
    const int bottom = static_cast<int>(std::lround(topF + worldHeight * ppu));
    if (right <= left || bottom <= top) return true;
    // Part rects serve both as source pixels and as offsets from left and top, which holds only at
    // one texel per pixel. With a 64-pixel texture at 10.4, a width of 64 rounds to edges 10 and
    // 74 and passes; a width of 64.3 rounds to 10 and 75 and is refused.
    if (right - left != width || bottom - top != height) return false;
    if (right < 0 || left > _view.target.width || bottom < 0 || top > _view.target.height) return true;

    const Uint8 r = ColorByte(draw.color.r), g = ColorByte(draw.color.g), b = ColorByte(draw.color.b);
    const Uint8 a = ColorByte(draw.color.a);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    // Blending an opaque pixel unmodulated onto an opaque target writes the pixel itself.
    const bool plainCopy = _opaqueTarget && r == 255 && g == 255 && b == 255 && a == 255;
    SDL_Renderer* renderer = _device->Sdl();
    for (const TexturePart& part : parts) {
        SDL_SetTextureBlendMode(texture, plainCopy && part.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect src{part.rect.x, part.rect.y, part.rect.width, part.rect.height};
        const SDL_Rect dst{left + part.rect.x, top + part.rect.y, part.rect.width, part.rect.height};
        SDL_RenderCopy(renderer, texture, &src, &dst);
    }
    // Blit sets the tint but no blend mode, so an unblended last part would otherwise leave later
    // draws of this texture unblended.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++_drawCalls;
    return true;
}

void RenderContext::FillRect(Vector2 bottomLeft, Vector2 size, Color color) {
    const Vector2 topLeft = _view.WorldToScreen({bottomLeft.x, bottomLeft.y + size.y});
    const Vector2 bottomRight = _view.WorldToScreen({bottomLeft.x + size.x, bottomLeft.y});
    const int left = static_cast<int>(std::lround(topLeft.x));
    const int top = static_cast<int>(std::lround(topLeft.y));
    // The size is the difference of the rounded edges, not a rounded size, so touching rectangles
    // meet exactly: edges at 10.4 and 20.6 become 10 and 21, and the neighbour starts at 21.
    SDL_Rect rect{left, top, static_cast<int>(std::lround(bottomRight.x)) - left,
                  static_cast<int>(std::lround(bottomRight.y)) - top};
    SDL_Renderer* renderer = _device->Sdl();
    ++_drawCalls;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    // Direct filling stands in only for SDL's blend mode; under another mode the SDL calls below
    // keep the renderer's setting.
    if (mode == SDL_BLENDMODE_BLEND) {
        if (SoftwareTarget* direct = _device->Direct()) {
            direct->Fill(rect, {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)});
            return;
        }
    }
    SDL_SetRenderDrawColor(renderer, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a));
    SDL_RenderFillRect(renderer, &rect);
}

void RenderContext::Copy(const Texture& texture, const PixelRect& source, Vector2 worldSize, Vector2 pivot,
                         const SpriteDraw& draw) {
    Blit(&texture, nullptr, source, worldSize, pivot, draw);
}

void RenderContext::Blit(const Texture* texture, SDL_Texture* sdlTexture, const PixelRect& source, Vector2 worldSize,
                         Vector2 pivot, const SpriteDraw& draw) {
    if (draw.color.a <= 0.0f) return;
    const float width = worldSize.x * std::fabs(draw.scale.x);
    const float height = worldSize.y * std::fabs(draw.scale.y);
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    // A flip flag and a negative scale on the same axis cancel out. The size above takes the
    // absolute scale, so the sign matters only here.
    const bool flipX = draw.flipX != (draw.scale.x < 0.0f);
    const bool flipY = draw.flipY != (draw.scale.y < 0.0f);
    // A mirrored sprite keeps its pivot on the drawing position.
    const float pivotX = flipX ? 1.0f - pivot.x : pivot.x;
    const float pivotY = flipY ? 1.0f - pivot.y : pivot.y;

    // Edges are rounded one by one, so neighbouring tiles share their edge pixels: no seams.
    const float ppu = _view.PixelsPerUnit();
    const Vector2 anchor = _view.WorldToScreen(draw.position);
    const float leftF = anchor.x - pivotX * width * ppu;
    // The pivot is measured from the bottom but screen y runs down from the top. With a height of
    // 100 pixels, pivotY 0.25 and the anchor at y 300, the top is 225 and the bottom 325, leaving
    // 25 pixels below the anchor.
    const float topF = anchor.y - (1.0f - pivotY) * height * ppu;
    const int left = static_cast<int>(std::lround(leftF));
    const int top = static_cast<int>(std::lround(topF));
    const int right = static_cast<int>(std::lround(leftF + width * ppu));
    const int bottom = static_cast<int>(std::lround(topF + height * ppu));
    // An image that rounds to no pixels is dropped before it costs an upload.
    if (right <= left || bottom <= top) return;

    const bool rotated = std::fabs(draw.rotationDegrees) > 1e-4f;
    const int margin = rotated ? std::max(right - left, bottom - top) : 0;
    if (right + margin < 0 || left - margin > _view.target.width || bottom + margin < 0 ||
        top - margin > _view.target.height)
        return;

    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const SDL_Rect src{source.x, source.y, source.width, source.height};
    const SDL_Rect dst{left, top, right - left, bottom - top};
    // Only an unturned Texture can go direct. If the device offers no surface, the pixels are
    // missing or Copy answers false, the draw falls through to SDL below.
    if (!rotated && texture != nullptr && sdlTexture == nullptr) {
        if (SoftwareTarget* direct = _device->Direct()) {
            const SDL_Surface* pixels = texture->ArgbSurface();
            const ColorBytes tint{ColorByte(draw.color.r), ColorByte(draw.color.g), ColorByte(draw.color.b),
                                  ColorByte(draw.color.a)};
            if (pixels != nullptr && direct->Copy(*pixels, src, dst, tint, flipX, flipY)) {
                ++_drawCalls;
                return;
            }
        }
    }
    // Uploaded only once something of it shows.
    if (sdlTexture == nullptr && texture != nullptr) sdlTexture = texture->Upload(_device);
    if (sdlTexture == nullptr) return;
    // Colour and alpha modulation stay on an SDL texture between copies, so both are set each
    // time, even for plain white, to replace the last draw's tint.
    SDL_SetTextureColorMod(sdlTexture, ColorByte(draw.color.r), ColorByte(draw.color.g), ColorByte(draw.color.b));
    SDL_SetTextureAlphaMod(sdlTexture, ColorByte(draw.color.a));
    if (!rotated && flip == 0) {
        SDL_RenderCopy(_device->Sdl(), sdlTexture, &src, &dst);
    } else {
        // SDL takes the turning point relative to the destination's top-left corner. The anchor is
        // where the pivot lands, mirrored or not, so the image turns about its pivot.
        const SDL_Point centre{static_cast<int>(std::lround(anchor.x)) - left,
                               static_cast<int>(std::lround(anchor.y)) - top};
        // SDL turns clockwise on a y-down screen; world angles turn counter-clockwise.
        SDL_RenderCopyEx(_device->Sdl(), sdlTexture, &src, &dst, -draw.rotationDegrees, &centre,
                         static_cast<SDL_RendererFlip>(flip));
    }
    ++_drawCalls;
}

}  // namespace engine
