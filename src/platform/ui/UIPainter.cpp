/*
 * Turns boxes in fractional pixels into whole-pixel fills and copies, written straight into the
 * software target when the device offers one and through SDL otherwise. An opaque fill of the
 * whole target waits in _cover, where later full-target fills replace or tint it. Other drawing
 * must settle that cover first, or the late background would paint over it.
 */
#include "platform/ui/UIPainter.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/Texture.h"

namespace engine {
namespace {

// Edges are rounded one by one, so boxes that touch share their edge pixels.
bool ToSdl(const PixelBox& box, PixelSize target, SDL_Rect& rect) {
    // Boxes 0 to 10.4 and 10.4 to 20 both round the shared edge to 10, leaving no gap or overlap.
    const int left = static_cast<int>(std::lround(box.x));
    const int top = static_cast<int>(std::lround(box.y));
    const int right = static_cast<int>(std::lround(box.x + box.width));
    const int bottom = static_cast<int>(std::lround(box.y + box.height));
    if (right <= left || bottom <= top) return false;
    if (right < 0 || bottom < 0 || left > target.width || top > target.height) return false;
    rect = {left, top, right - left, bottom - top};
    return true;
}

bool Covers(const SDL_Rect& rect, PixelSize target) {
    return rect.x <= 0 && rect.y <= 0 && rect.x + rect.w >= target.width && rect.y + rect.h >= target.height;
}

ColorBytes Bytes(Color color) {
    return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
}

}  // namespace

UIPainter::UIPainter(std::shared_ptr<RenderDevice> device, PixelSize target)
    : _device(std::move(device)), _target(target) {
    SDL_SetRenderDrawBlendMode(_device->Sdl(), SDL_BLENDMODE_BLEND);
}

UIPainter::~UIPainter() { Finish(); }

void UIPainter::Finish() {
    // Without a held fill this does nothing, so an explicit call followed by the destructor's
    // paints once.
    if (!_cover) return;
    const ColorBytes cover = *_cover;
    _cover.reset();
    FillNow({0, 0, _target.width, _target.height}, cover);
}

void UIPainter::Fill(const PixelBox& box, Color color) {
    const ColorBytes bytes = Bytes(color);
    if (bytes.a == 0) return;
    SDL_Rect rect;
    if (!ToSdl(box, _target, rect)) return;
    // Counted before the cover logic, so a fill merged into the cover counts as well.
    ++_drawCalls;
    if (Covers(rect, _target)) {
        if (bytes.a == 255) {
            _cover = bytes;
            return;
        }
        // With no cover held, a translucent full-target fill goes on to be drawn at once, as it
        // must blend with what is already there.
        if (_cover) {
            _cover = SoftwareTarget::BlendOver(*_cover, bytes);
            return;
        }
    }
    if (_cover && bytes.a == 255) {
        // The held fill shows only round this opaque box: draw it there, then the box.
        const ColorBytes cover = *_cover;
        // Cleared here so that Finish below does not paint the whole target again.
        _cover.reset();
        const int right = rect.x + rect.w, bottom = rect.y + rect.h;
        // On a 100 by 100 target, a 50 by 40 box at (20, 30) leaves strips of 100 by 30 above and
        // below, 20 by 40 on the left and 30 by 40 on the right. A box reaching past an edge gives
        // a strip of zero or negative size, skipped below.
        const SDL_Rect strips[4] = {{0, 0, _target.width, rect.y},
                                    {0, bottom, _target.width, _target.height - bottom},
                                    {0, rect.y, rect.x, rect.h},
                                    {right, rect.y, _target.width - right, rect.h}};
        for (const SDL_Rect& strip : strips) {
            if (strip.w > 0 && strip.h > 0) FillNow(strip, cover);
        }
    }
    Finish();
    FillNow(rect, bytes);
}

void UIPainter::FillNow(const SDL_Rect& rect, ColorBytes color) {
    if (SoftwareTarget* direct = _device->Direct()) {
        direct->Fill(rect, color);
        return;
    }
    SDL_Renderer* renderer = _device->Sdl();
    // An opaque fill needs no blending, and SDL's plain fill is much cheaper.
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, &rect);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void UIPainter::Draw(const Texture& texture, const PixelRect& source, const PixelBox& box, Color color) {
    const ColorBytes tint = Bytes(color);
    if (tint.a == 0 || source.width <= 0 || source.height <= 0) return;
    SDL_Rect rect;
    if (!ToSdl(box, _target, rect)) return;
    // The texture may have transparent pixels, so the whole cover goes under it. Draws rejected
    // above leave the cover held.
    Finish();
    ++_drawCalls;
    const SDL_Rect src{source.x, source.y, source.width, source.height};
    if (SoftwareTarget* direct = _device->Direct()) {
        const SDL_Surface* pixels = texture.ArgbSurface();
        // If there are no pixels to read or the copy is declined, the SDL path below does the
        // work.
        if (pixels != nullptr && direct->Copy(*pixels, src, rect, tint)) return;
    }
    SDL_Texture* sdl = texture.Upload(_device);
    if (sdl == nullptr) return;
    // SDL keeps these values on the texture, so they are set for every copy, or an earlier tint
    // would carry over.
    SDL_SetTextureColorMod(sdl, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdl, tint.a);
    SDL_RenderCopy(_device->Sdl(), sdl, &src, &rect);
}

}  // namespace engine
