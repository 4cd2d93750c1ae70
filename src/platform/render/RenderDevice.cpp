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
    SDL_RenderFlush(_renderer);
    return _software.get();
}

}  // namespace engine
