#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::testing {

// A fresh folder under the system's temp dir, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

struct Rgba {
    std::uint8_t r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Writes a PNG of width x height whose pixel (x, y) has colour paint(x, y).
template <typename Paint>
void WritePng(const std::filesystem::path& path, int width, int height, Paint paint) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = paint(x, y);
            auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
}

// The colour of one pixel of any surface.
Rgba PixelAt(SDL_Surface* surface, int x, int y);

}  // namespace engine::testing
