#include "platform/ui/UIPainter.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/Texture.h"

namespace engine {
namespace {

// Edges are rounded one by one, so boxes that touch share their edge pixels.
bool ToSdl(const PixelBox& box, PixelSize target, SDL_Rect& rect) {
    const int left = static_cast<int>(std::lround(box.x));
    const int top = static_cast<int>(std::lround(box.y));
    const int right = static_cast<int>(std::lround(box.x + box.width));
    const int bottom = static_cast<int>(std::lround(box.y + box.height));
    if (right <= left || bottom <= top) return false;
    if (right < 0 || bottom < 0 || left > target.width || top > target.height) return false;
    rect = {left, top, right - left, bottom - top};
    return true;
}

}  // namespace

UIPainter::UIPainter(std::shared_ptr<RenderDevice> device, PixelSize target)
    : _device(std::move(device)), _target(target) {
    SDL_SetRenderDrawBlendMode(_device->Sdl(), SDL_BLENDMODE_BLEND);
}

void UIPainter::Fill(const PixelBox& box, Color color) {
    if (color.a <= 0.0f) return;
    SDL_Rect rect;
    if (!ToSdl(box, _target, rect)) return;
    SDL_Renderer* renderer = _device->Sdl();
    SDL_SetRenderDrawColor(renderer, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a));
    SDL_RenderFillRect(renderer, &rect);
    ++_drawCalls;
}

void UIPainter::Draw(const Texture& texture, const PixelRect& source, const PixelBox& box, Color color) {
    if (color.a <= 0.0f || source.width <= 0 || source.height <= 0) return;
    SDL_Rect rect;
    if (!ToSdl(box, _target, rect)) return;
    SDL_Texture* sdl = texture.Upload(_device);
    if (sdl == nullptr) return;
    SDL_SetTextureColorMod(sdl, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b));
    SDL_SetTextureAlphaMod(sdl, ColorByte(color.a));
    const SDL_Rect src{source.x, source.y, source.width, source.height};
    SDL_RenderCopy(_device->Sdl(), sdl, &src, &rect);
    ++_drawCalls;
}

}  // namespace engine
