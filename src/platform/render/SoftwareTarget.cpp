/*
 * Fills rectangles and copies scaled, tinted images by writing 32-bit ARGB pixels directly into a
 * surface's memory. Each operation first clips its rectangle to the surface, then works row by
 * row, storing opaque pixels and blending translucent ones. The blending helpers share one
 * rounding rule, so a pixel comes out the same whether it is blended alone, in a row or four at a
 * time. Copy works out its source columns once and reuses them for every row.
 */
#include "platform/render/SoftwareTarget.h"

#include <SDL.h>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x / 255 rounded down, exact for 0 <= x <= 255 * 255.
constexpr std::uint32_t Div255(std::uint32_t x) noexcept { return (x + 1u + (x >> 8)) >> 8; }
// The same on two 16-bit lanes at once (0x00XX00YY products).
constexpr std::uint32_t Div255Lanes(std::uint32_t x) noexcept {
    // A lane holds at most 255 * 255 = 65025, and the two additions raise that to 65280 at most,
    // so nothing carries from the lower lane into the upper one.
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Cuts the rectangle down to the part on the surface: x = -10 with width 50 becomes x = 0 with
// width 40. Answers false and leaves clipped unset when no pixel remains, which covers zero and
// negative sizes too; after true, width and height are at least 1.
bool Clip(const SDL_Rect& rect, const SDL_Surface& surface, SDL_Rect& clipped) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.w, surface.w);
    const int bottom = std::min(rect.y + rect.h, surface.h);
    if (right <= left || bottom <= top) return false;
    clipped = {left, top, right - left, bottom - top};
    return true;
}

std::uint32_t* Row(const SDL_Surface& surface, int y) {
    // The pitch counts bytes and may exceed the width times four, so the row offset is added to a
    // byte pointer before the cast to pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

// dst = add + dst * inverse / 255 per channel, where add is the premultiplied colour.
void BlendRow(std::uint32_t* pixels, int count, std::uint32_t add, std::uint32_t inverse) {
    // Shared by both loops: the first takes whole groups of four and the second finishes the rest.
    // For 10 pixels that is two groups and then 2 single ones; without SSE2 the second loop does
    // them all.
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(static_cast<short>(inverse));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i addend = _mm_set1_epi32(static_cast<int>(add));
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i d = _mm_loadu_si128(at);
        // Bytes are widened to 16 bits because a product can reach 65025, which still fits an
        // unsigned lane, so the low half of the multiplication is the whole result.
        __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), factor);
        __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), factor);
        // Div255 on eight lanes. The shifts must be logical, since products above 32767 have the
        // top bit set.
        low = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(low, one), _mm_srli_epi16(low, 8)), 8);
        high = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(high, one), _mm_srli_epi16(high, 8)), 8);
        // No channel can pass 255: add + (255 - a) * d / 255 <= a + (255 - a).
        _mm_storeu_si128(at, _mm_add_epi8(_mm_packus_epi16(low, high), addend));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t d = pixels[i];
        const std::uint32_t redBlue = Div255Lanes((d & 0x00FF00FFu) * inverse);
        const std::uint32_t alphaGreen = Div255Lanes(((d >> 8) & 0x00FF00FFu) * inverse);
        // One addition serves all four channels, as none can overflow into its neighbour. Example
        // for a channel of 200 under 255 at alpha 128: add is 128, 200 * 127 / 255 gives 99, and
        // the result is 227.
        pixels[i] = ((alphaGreen << 8) | redBlue) + add;
    }
}

// One source pixel over one target pixel, with SDL's BLENDMODE_BLEND arithmetic.
inline void BlendPixel(std::uint32_t& target, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint32_t d = target;
    const std::uint32_t inverse = 255u - a;
    const std::uint32_t add = (a << 24) | (Div255(r * a) << 16) | (Div255(g * a) << 8) | Div255(b * a);
    const std::uint32_t redBlue = Div255Lanes((d & 0x00FF00FFu) * inverse);
    const std::uint32_t alphaGreen = Div255Lanes(((d >> 8) & 0x00FF00FFu) * inverse);
    target = ((alphaGreen << 8) | redBlue) + add;
}

}  // namespace

ColorBytes SoftwareTarget::BlendOver(ColorBytes below, ColorBytes color) noexcept {
    // The lower colour's own alpha is ignored and taken as 255. Blending keeps it there, since a +
    // 255 * (255 - a) / 255 = 255, so the result is opaque in every branch.
    std::uint32_t pixel = 0xFF000000u | (std::uint32_t{below.r} << 16) | (std::uint32_t{below.g} << 8) | below.b;
    if (color.a == 255) {
        pixel = 0xFF000000u | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    } else if (color.a > 0) {
        BlendPixel(pixel, color.r, color.g, color.b, color.a);
    }
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)};
}

void SoftwareTarget::Fill(const SDL_Rect& rect, ColorBytes color) {
    if (color.a == 0) return;
    SDL_Rect clipped;
    if (!Clip(rect, *_surface, clipped)) return;
    if (color.a == 255) {
        Store(clipped, color);
        return;
    }
    const std::uint32_t a = color.a;
    // The premultiplied colour is the same for the whole rectangle, so it is computed once here
    // and each row only scales what lies below.
    const std::uint32_t add =
        (a << 24) | (Div255(color.r * a) << 16) | (Div255(color.g * a) << 8) | Div255(color.b * a);
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y)
        BlendRow(Row(*_surface, y) + clipped.x, clipped.w, add, 255u - a);
}

void SoftwareTarget::Store(const SDL_Rect& rect, ColorBytes color) {
    SDL_Rect clipped;
    if (!Clip(rect, *_surface, clipped)) return;
    // SDL_FillRect goes pixel by pixel on this surface; std::fill_n compiles to wide stores.
    const std::uint32_t pixel =
        (std::uint32_t{color.a} << 24) | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y)
        std::fill_n(Row(*_surface, y) + clipped.x, clipped.w, pixel);
}

bool SoftwareTarget::Copy(const SDL_Surface& source, const SDL_Rect& sourceRect, const SDL_Rect& destination,
                          ColorBytes tint, bool flipX, bool flipY) {
    // Checked before the early exits below, so a source rectangle outside the image answers false
    // even when nothing would be drawn. From here on true means handled, including the cases with
    // no visible pixel.
    if (sourceRect.x < 0 || sourceRect.y < 0 || sourceRect.x + sourceRect.w > source.w ||
        sourceRect.y + sourceRect.h > source.h)
        return false;
    if (tint.a == 0 || sourceRect.w <= 0 || sourceRect.h <= 0 || destination.w <= 0 || destination.h <= 0) return true;
    SDL_Rect clipped;
    if (!Clip(destination, *_surface, clipped)) return true;
    // 16.16 steps through the source; each target pixel samples the source at its centre.
    const std::int64_t stepX = (std::int64_t{sourceRect.w} << 16) / destination.w;
    // Example: 4 source pixels over 8 target pixels give a step of 32768, half a pixel. Target 1
    // samples (32768 + 16384) >> 16 = 0 and target 2 samples 81920 >> 16 = 1. The 64-bit type
    // keeps the shifted sizes and the products from overflowing.
    const std::int64_t stepY = (std::int64_t{sourceRect.h} << 16) / destination.h;
    _columns.resize(static_cast<std::size_t>(clipped.w));
    for (int i = 0; i < clipped.w; ++i) {
        // Counted from the unclipped left edge, so an image partly off the surface shows its
        // proper part instead of shifting. The flip also mirrors within the full destination
        // width.
        int column = clipped.x + i - destination.x;
        if (flipX) column = destination.w - 1 - column;
        const auto offset = static_cast<int>((column * stepX + stepX / 2) >> 16);
        _columns[static_cast<std::size_t>(i)] = sourceRect.x + std::min(offset, sourceRect.w - 1);
    }
    // A white, opaque tint leaves every product unchanged (v * 255 / 255 = v), so the
    // multiplications can be skipped.
    const bool plain = tint.IsWhite() && tint.a == 255;
    const std::uint32_t modR = tint.r, modG = tint.g, modB = tint.b, modA = tint.a;
    // Stretched art (the middle of a nine-slice panel) often has rows of one colour: such a row
    // is a fill, which runs many times faster than sampling it pixel by pixel.
    const int first = _columns.front(), last = _columns.back();
    // Source columns only rise from left to right, or only fall when flipped, so the first and
    // last entries bound all the columns sampled.
    const int lowColumn = std::min(first, last), span = std::abs(last - first) + 1;
    // The row check must cost little beside the drawing it may save: 20 source columns over 100
    // target pixels are checked (80 <= 100), 30 are not.
    const bool tryRows = span * 4 <= clipped.w;
    // No source row is negative, so the first row is always checked. Neighbouring target rows that
    // sample the same source row reuse the answer.
    int checkedY = -1;
    bool uniformRow = false;
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        int row = y - destination.y;
        if (flipY) row = destination.h - 1 - row;
        const int sourceY =
            sourceRect.y + std::min(static_cast<int>((row * stepY + stepY / 2) >> 16), sourceRect.h - 1);
        const std::uint32_t* from = Row(source, sourceY);
        std::uint32_t* to = Row(*_surface, y) + clipped.x;
        if (tryRows && sourceY != checkedY) {
            checkedY = sourceY;
            const std::uint32_t* begin = from + lowColumn;
            // Compares only the columns in the sampled range; pixels outside it do not matter. A
            // range of one column counts as uniform.
            uniformRow = std::all_of(begin + 1, begin + span, [&](std::uint32_t p) { return p == *begin; });
        }
        if (tryRows && uniformRow) {
            const std::uint32_t s = from[lowColumn];
            // One sample stands for the whole row, so tint and premultiplication are done once and
            // the row becomes a plain fill or blend.
            const std::uint32_t a = Div255((s >> 24) * modA);
            if (a == 0) continue;
            const std::uint32_t r = Div255(((s >> 16) & 0xFFu) * modR);
            const std::uint32_t g = Div255(((s >> 8) & 0xFFu) * modG);
            const std::uint32_t b = Div255((s & 0xFFu) * modB);
            if (a == 255) {
                std::fill_n(to, clipped.w, 0xFF000000u | (r << 16) | (g << 8) | b);
            } else {
                const std::uint32_t add = (a << 24) | (Div255(r * a) << 16) | (Div255(g * a) << 8) | Div255(b * a);
                BlendRow(to, clipped.w, add, 255u - a);
            }
            continue;
        }
        const int* columns = _columns.data();
        if (plain) {
            for (int i = 0; i < clipped.w; ++i) {
                const std::uint32_t s = from[columns[i]];
                const std::uint32_t a = s >> 24;
                if (a == 255) {
                    to[i] = s;
                } else if (a != 0) {
                    BlendPixel(to[i], (s >> 16) & 0xFFu, (s >> 8) & 0xFFu, s & 0xFFu, a);
                }
            }
        } else {
            for (int i = 0; i < clipped.w; ++i) {
                const std::uint32_t s = from[columns[i]];
                // Alphas multiply first: 128 under a tint alpha of 128 gives 16384 / 255 = 64. The
                // product may round down to 0, and the pixel is then skipped. It reaches 255 only
                // when both are 255.
                const std::uint32_t a = Div255((s >> 24) * modA);
                if (a == 0) continue;
                const std::uint32_t r = Div255(((s >> 16) & 0xFFu) * modR);
                const std::uint32_t g = Div255(((s >> 8) & 0xFFu) * modG);
                const std::uint32_t b = Div255((s & 0xFFu) * modB);
                if (a == 255) {
                    to[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
                } else {
                    BlendPixel(to[i], r, g, b, a);
                }
            }
        }
    }
    return true;
}

}  // namespace engine
