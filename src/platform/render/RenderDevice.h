#pragma once

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SoftwareTarget;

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
    explicit RenderDevice(SDL_Renderer* renderer);
    // A software renderer over this surface (ARGB8888, not owned), which drawing may then write
    // directly (see Direct).
    RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* Sdl() const { return _renderer; }
    // Current output size in pixels (follows window resizes).
    PixelSize OutputSize() const;

    // The surface to draw into directly, bypassing SDL's slow software blending, or nullptr when
    // drawing must go through SDL (a window, or while a render target texture, a clip, a smaller
    // viewport or a scale is set on the renderer). SDL's
    // queued commands are flushed first, so direct writes land after them.
    [[nodiscard]] SoftwareTarget* Direct();

private:
    SDL_Renderer* _renderer;
    std::unique_ptr<SoftwareTarget> _software;
};

}  // namespace engine
