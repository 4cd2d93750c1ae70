#include "platform/render/RenderDevice.h"

#include <SDL.h>

namespace engine {

RenderDevice::~RenderDevice() {
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
}

PixelSize RenderDevice::OutputSize() const {
    PixelSize size;
    if (SDL_GetRendererOutputSize(_renderer, &size.width, &size.height) != 0) return {};
    return size;
}

}  // namespace engine
