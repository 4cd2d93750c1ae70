#pragma once

#include <cstdint>

struct SDL_Renderer;

namespace engine {

// The size of a render target in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const PixelSize&, const PixelSize&) = default;
};

// One SDL renderer, owned by a Window through a shared_ptr. Textures keep a weak reference to
// the device they were uploaded to, so a texture that outlives its window never touches the
// destroyed renderer (SDL frees a renderer's textures with it).
class RenderDevice {
public:
    explicit RenderDevice(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* Sdl() const { return _renderer; }
    // Current output size in pixels (follows window resizes).
    PixelSize OutputSize() const;

private:
    SDL_Renderer* _renderer;
};

}  // namespace engine
