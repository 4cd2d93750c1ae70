/*
 * Gives the render tests a throwaway folder and a way to read one pixel as RGBA bytes, whatever
 * the surface's own format is.
 */
#include "RenderTestSupport.h"

#include <random>

namespace engine::testing {

TempDir::TempDir() {
    std::random_device device;
    _path = std::filesystem::temp_directory_path() / ("tanks-render-" + std::to_string(device()));
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

Rgba PixelAt(SDL_Surface* surface, int x, int y) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* row = static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch;
    const Rgba c{row[x * 4 + 0], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    SDL_FreeSurface(converted);
    return c;
}

}  // namespace engine::testing
