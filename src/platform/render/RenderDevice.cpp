#include "platform/render/RenderDevice.h"

#include <SDL.h>

#include "platform/render/SoftwareTarget.h"

namespace engine {

RenderDevice::RenderDevice(SDL_Renderer* renderer) : _renderer(renderer) {}

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface) : _renderer(renderer) {
    if (surface != nullptr && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface))
        _software = std::make_unique<SoftwareTarget>(surface);
}

RenderDevice::~RenderDevice() {
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
}

PixelSize RenderDevice::OutputSize() const {
    PixelSize size;
    if (SDL_GetRendererOutputSize(_renderer, &size.width, &size.height) != 0) return {};
    return size;
}

}  // namespace engine

namespace engine {

SoftwareTarget* RenderDevice::Direct() {
    if (_software == nullptr || SDL_GetRenderTarget(_renderer) != nullptr) return nullptr;
    // The direct loops draw in surface pixels: a clip, a smaller viewport or a scale set on the
    // renderer would be ignored, so those draws stay with SDL.
    if (SDL_RenderIsClipEnabled(_renderer)) return nullptr;
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    SDL_Surface* surface = _software->Surface();
    if (viewport.x != 0 || viewport.y != 0 || viewport.w != surface->w || viewport.h != surface->h) return nullptr;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(_renderer, &scaleX, &scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f) return nullptr;
    SDL_RenderFlush(_renderer);
    return _software.get();
}

}  // namespace engine
