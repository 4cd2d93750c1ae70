#pragma once

#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace engine {

// A colour or tint in bytes, as SDL takes them.
struct ColorBytes {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    [[nodiscard]] constexpr bool IsWhite() const noexcept { return r == 255 && g == 255 && b == 255; }
};

// Draws straight into the 32-bit ARGB surface of a software renderer. SDL's software renderer
// blends every pixel through generic per-pixel paths (a full-screen translucent fill costs
// milliseconds); these loops do the two cases the game draws most, blended fills and
// nearest-neighbour copies of ARGB images with a tint, with the same arithmetic as SDL's
// BLENDMODE_BLEND (colours premultiplied by alpha, each product divided by 255, rounding down).
// The surface is not owned and must outlive the target.
class SoftwareTarget {
public:
    // The surface must be SDL_PIXELFORMAT_ARGB8888 and need no locking.
    explicit SoftwareTarget(SDL_Surface* surface) noexcept : _surface(surface) {}

    [[nodiscard]] SDL_Surface* Surface() const noexcept { return _surface; }

    // A rectangle (clipped to the surface) blended with the colour; an opaque colour is stored.
    void Fill(const SDL_Rect& rect, ColorBytes color);
    // A rectangle (clipped to the surface) set to the colour, alpha included, without blending.
    void Store(const SDL_Rect& rect, ColorBytes color);
    // The source rectangle of an ARGB8888 image scaled to the destination rectangle (nearest
    // pixel, sampled at pixel centres), tinted (colour and alpha multiplied) and blended; the
    // flips mirror it inside the destination. Fully transparent pixels leave the target alone.
    // Answers false, drawing nothing, when the source rectangle is not inside the image.
    bool Copy(const SDL_Surface& source, const SDL_Rect& sourceRect, const SDL_Rect& destination, ColorBytes tint,
              bool flipX = false, bool flipY = false);

    // The result of blending a colour once over an opaque pixel, as Fill computes it (for
    // folding stacked translucent layers into one colour).
    [[nodiscard]] static ColorBytes BlendOver(ColorBytes below, ColorBytes color) noexcept;

private:
    SDL_Surface* _surface;
    std::vector<int> _columns;  // source column per destination column, reused between copies
};

}  // namespace engine
