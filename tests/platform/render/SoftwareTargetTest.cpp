// The direct drawing loops against SDL's own software renderer: the same fills and copies on two
// equal surfaces must give the same pixels (fills exactly; copies within the rounding of SDL's
// own blitters, which differ among themselves by a step or two).

#include "platform/render/SoftwareTarget.h"

#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace engine {
namespace {

constexpr int Width = 96;
constexpr int Height = 64;

SDL_Surface* Surface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

// The pitch counts bytes, so the row is stepped in bytes before the cast to pixels. An ARGB8888
// pixel reads as 0xAARRGGBB. Nothing checks x and y.
std::uint32_t& At(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch)[x];
}

// An opaque background with every channel varying, so rounding faults show.
void PaintBackground(SDL_Surface* surface) {
    // Each channel wraps at 256. Pixel (3, 2) gets red 111 + 22 = 133, green 15 + 58 = 73 and blue
    // 39 ^ 14 = 41, that is 0xFF854929.
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            At(surface, x, y) = 0xFF000000u | static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 16 |
                                static_cast<std::uint32_t>((x * 5 + y * 29) & 0xFF) << 8 |
                                static_cast<std::uint32_t>((x * 13 ^ y * 7) & 0xFF);
}

// A sprite with transparent, translucent and opaque pixels.
SDL_Surface* Sprite(int width, int height) {
    SDL_Surface* sprite = Surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Alpha goes by diagonals: (4, 0) is transparent, (1, 0) opaque and (2, 0) has alpha
            // 34. Transparent pixels keep a colour, red 160 at (4, 0), so a copy that ignored
            // alpha would show.
            const std::uint32_t alpha = (x + y) % 4 == 0   ? 0
                                        : (x + y) % 4 == 1 ? 255
                                                           : static_cast<std::uint32_t>(x * 17 + y * 3) & 0xFF;
            At(sprite, x, y) = alpha << 24 | static_cast<std::uint32_t>(x * 40 & 0xFF) << 16 |
                               static_cast<std::uint32_t>(y * 50 & 0xFF) << 8 | 0x80u;
        }
    return sprite;
}

// Largest difference of one channel between the two surfaces. Some of SDL's blitters let an
// opaque target's alpha slip to 253, which nothing shows; withAlpha false leaves alpha out.
int LargestDifference(SDL_Surface* a, SDL_Surface* b, bool withAlpha = true) {
    // Shifts 0, 8 and 16 reach blue, green and red, and 24 reaches alpha. The bytes become int
    // first because an unsigned difference would wrap below zero. Surface b must be at least as
    // large as a.
    int largest = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8)
                largest = std::max(largest, std::abs(static_cast<int>((At(a, x, y) >> shift) & 0xFF) -
                                                     static_cast<int>((At(b, x, y) >> shift) & 0xFF)));
    return largest;
}

class SoftwareTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both surfaces start from the same pixels because a blend depends on what lies beneath.
        // SDL's renderer draws straight into _expected.
        _expected = Surface(Width, Height);
        _actual = Surface(Width, Height);
        PaintBackground(_expected);
        PaintBackground(_actual);
        _renderer = SDL_CreateSoftwareRenderer(_expected);
        ASSERT_NE(_renderer, nullptr) << SDL_GetError();
        // SDL fills without blending by default, which would overwrite the target and ignore the
        // alpha of the fill cases.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
    void TearDown() override {
        // The renderer goes first because it still refers to _expected.
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_expected);
        SDL_FreeSurface(_actual);
    }

    SDL_Surface* _expected = nullptr;  // drawn by SDL
    SDL_Surface* _actual = nullptr;    // drawn by SoftwareTarget
    SDL_Renderer* _renderer = nullptr;
};

TEST_F(SoftwareTargetTest, FillsMatchSdlBlendingExactly) {
    struct Case {
        SDL_Rect rect;
        ColorBytes color;
    };
    // Rectangles over an edge must be cut and not shifted: {-20, -9, 50, 30} touches columns 0 to
    // 29 and rows 0 to 20, and {80, 50, 40, 40} columns 80 to 95 and rows 50 to 63.
    const Case cases[] = {
        {{0, 0, Width, Height}, {0, 0, 0, 140}},  // a dimmed backdrop
        {{5, 7, 33, 21}, {200, 100, 50, 1}},      // nearly transparent
        {{10, 3, 61, 40}, {255, 255, 255, 254}},  // nearly opaque
        {{-20, -9, 50, 30}, {10, 200, 90, 128}},  // off the top-left corner
        {{80, 50, 40, 40}, {90, 90, 240, 77}},    // off the bottom-right corner
        {{3, 3, 7, 5}, {17, 34, 51, 255}},        // opaque
        {{200, 200, 10, 10}, {255, 0, 0, 200}},   // wholly off the target
        {{2, 40, 93, 23}, {0, 0, 0, 0}},          // invisible
    };
    SoftwareTarget target(_actual);
    // There is no repaint between cases, so each fill blends over the result of those before it.
    // ASSERT stops at the first mismatch, which later cases would inherit.
    for (const Case& c : cases) {
        SDL_SetRenderDrawColor(_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(_renderer, &c.rect);
        // SDL may queue render commands; the flush makes the fill reach _expected before the
        // comparison reads it.
        SDL_RenderFlush(_renderer);
        target.Fill(c.rect, c.color);
        ASSERT_EQ(LargestDifference(_expected, _actual), 0)
            << "after the fill at " << c.rect.x << "," << c.rect.y << " alpha " << int{c.color.a};
    }
}

TEST_F(SoftwareTargetTest, EmptyRectanglesDrawNothing) {
    SoftwareTarget target(_actual);
    SDL_Surface* sprite = Sprite(24, 16);
    target.Fill({1, 1, 0, 9}, {255, 0, 0, 200});
    target.Fill({1, 1, 9, -3}, {255, 0, 0, 255});
    // An empty rectangle on either side counts as a copy that was done, so the result is true; a
    // source outside the image gives false.
    EXPECT_TRUE(target.Copy(*sprite, {0, 0, 24, 16}, {4, 4, 0, 10}, {}));
    EXPECT_TRUE(target.Copy(*sprite, {0, 0, 0, 16}, {4, 4, 10, 10}, {}));
    EXPECT_EQ(LargestDifference(_expected, _actual), 0);
    SDL_FreeSurface(sprite);
}

TEST_F(SoftwareTargetTest, BlendOverGivesTheColourAFillWouldLeave) {
    SoftwareTarget target(_actual);
    const ColorBytes below{40, 90, 200, 255};
    const ColorBytes layers[] = {{0, 0, 0, 140}, {255, 255, 255, 30}, {12, 200, 7, 255}, {1, 2, 3, 0}};
    // The fold and the surface each go on from their own last result, so they are compared after
    // every layer. The first layer leaves 115/255 of the colour below, about 18, 41 and 90.
    ColorBytes folded = below;
    target.Fill({0, 0, Width, Height}, below);
    for (const ColorBytes& layer : layers) {
        target.Fill({0, 0, Width, Height}, layer);
        folded = SoftwareTarget::BlendOver(folded, layer);
        // The fills cover the whole surface from an opaque start, so one pixel stands for all.
        const std::uint32_t pixel = At(_actual, 9, 9);
        EXPECT_EQ(pixel, 0xFF000000u | std::uint32_t{folded.r} << 16 | std::uint32_t{folded.g} << 8 | folded.b);
        EXPECT_EQ(folded.a, 255);
    }
}

TEST_F(SoftwareTargetTest, CopiesMatchSdlWithinItsRounding) {
    struct Case {
        const char* name;
        SDL_Rect source;
        SDL_Rect destination;
        ColorBytes tint;
        SDL_RendererFlip flip;
    };
    // The enlarged case has uneven factors, 4.7 across and about 4.14 down. Off the corner scales
    // by 1.5 and hides 11 columns and 5 rows, so its first visible pixel must come from source
    // column 7 and row 3 (11.5 / 1.5 and 5.5 / 1.5, rounded down).
    const Case cases[] = {
        {"unscaled", {0, 0, 24, 16}, {5, 6, 24, 16}, {255, 255, 255, 255}, SDL_FLIP_NONE},
        {"enlarged", {2, 1, 10, 7}, {3, 4, 47, 29}, {255, 255, 255, 255}, SDL_FLIP_NONE},
        {"shrunk", {0, 0, 24, 16}, {40, 30, 9, 7}, {255, 255, 255, 255}, SDL_FLIP_NONE},
        {"tinted", {0, 0, 24, 16}, {10, 10, 31, 20}, {200, 120, 40, 255}, SDL_FLIP_NONE},
        {"faded", {4, 4, 16, 8}, {0, 20, 40, 20}, {255, 255, 255, 64}, SDL_FLIP_NONE},
        {"tinted and faded", {0, 0, 24, 16}, {60, 2, 30, 50}, {90, 200, 255, 180}, SDL_FLIP_NONE},
        {"off the corner", {0, 0, 24, 16}, {-11, -5, 36, 24}, {255, 255, 255, 255}, SDL_FLIP_NONE},
        {"past the far edges", {0, 0, 24, 16}, {80, 50, 30, 30}, {255, 255, 255, 200}, SDL_FLIP_NONE},
        {"mirrored", {0, 0, 24, 16}, {12, 12, 24, 16}, {255, 255, 255, 255}, SDL_FLIP_HORIZONTAL},
        {"upside down", {3, 0, 17, 16}, {30, 20, 34, 32}, {255, 255, 255, 255}, SDL_FLIP_VERTICAL},
    };
    SDL_Surface* sprite = Sprite(24, 16);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, sprite);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SoftwareTarget target(_actual);
    for (const Case& c : cases) {
        // A fresh background for each case keeps the permitted rounding steps of one copy from
        // adding to those of the next.
        PaintBackground(_expected);
        PaintBackground(_actual);
        // The mods stay on the texture until changed, so each case sets them all, even to 255.
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
        SDL_RenderCopyEx(_renderer, texture, &c.source, &c.destination, 0.0, nullptr, c.flip);
        SDL_RenderFlush(_renderer);
        ASSERT_TRUE(target.Copy(*sprite, c.source, c.destination, c.tint, (c.flip & SDL_FLIP_HORIZONTAL) != 0,
                                (c.flip & SDL_FLIP_VERTICAL) != 0));
        ASSERT_LE(LargestDifference(_expected, _actual, false), 2) << c.name;
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(sprite);
}

TEST_F(SoftwareTargetTest, StretchedRowsOfOneColourMatchSdl) {
    // Rows of one colour (opaque, translucent, transparent) and one mixed row, as the middle of
    // a nine-slice panel is, stretched wide.
    SDL_Surface* bands = Surface(6, 5);
    const std::uint32_t rows[] = {0xFF3A4252u, 0x80A0B0C0u, 0x00FFFFFFu, 0x1E102030u, 0};
    // Rows 0 to 3 repeat one value across. The last row is opaque with blue rising from 0 to 200
    // in steps of 40, so it can't be drawn as a single colour.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            At(bands, x, y) = y < 4 ? rows[y] : 0xFF000000u | static_cast<std::uint32_t>(x * 40);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, bands);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SoftwareTarget target(_actual);
    // There is no repaint between the tints: the second copy blends over what the first left, and
    // the limit of 2 covers both together.
    const ColorBytes tints[] = {{255, 255, 255, 255}, {200, 150, 100, 160}};
    for (const ColorBytes& tint : tints) {
        // Each source pixel covers 15 x 10 target pixels. The left 7 columns fall off the target,
        // so source column 0 shows in x 0 to 7 and column 1 starts at x 8.
        const SDL_Rect source{0, 0, 6, 5}, destination{-7, 3, 90, 50};
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopy(_renderer, texture, &source, &destination);
        SDL_RenderFlush(_renderer);
        ASSERT_TRUE(target.Copy(*bands, source, destination, tint));
        ASSERT_LE(LargestDifference(_expected, _actual, false), 2) << "tint alpha " << int{tint.a};
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(bands);
}

TEST_F(SoftwareTargetTest, RefusesASourceRectangleOutsideTheImage) {
    SDL_Surface* sprite = Sprite(24, 16);
    SoftwareTarget target(_actual);
    // Pixel (5, 5) lies inside both destinations, so it can tell whether a refused copy had begun
    // to draw. {20, 0, 8, 8} needs columns up to 27, but the sprite ends at 23.
    const std::uint32_t before = At(_actual, 5, 5);
    EXPECT_FALSE(target.Copy(*sprite, {20, 0, 8, 8}, {0, 0, 20, 20}, {}));
    EXPECT_FALSE(target.Copy(*sprite, {-1, 0, 8, 8}, {0, 0, 20, 20}, {}));
    EXPECT_EQ(At(_actual, 5, 5), before);
    SDL_FreeSurface(sprite);
}

TEST(RenderDeviceTest, DrawsDirectlyOnlyIntoItsOwnSurface) {
    SDL_Surface* surface = Surface(32, 32);
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    {
        // The inner block ends the devices while the surfaces they draw on still exist; both are
        // freed after it.
        RenderDevice device(SDL_CreateSoftwareRenderer(surface), surface);
        ASSERT_NE(device.Direct(), nullptr);
        EXPECT_EQ(device.Direct()->Surface(), surface);
        // While a texture is the render target, drawing must go through SDL to reach it.
        SDL_Texture* offscreen =
            SDL_CreateTexture(device.Sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8);
        ASSERT_NE(offscreen, nullptr) << SDL_GetError();
        // Direct() follows the renderer's state at the time of the call: null while this target is
        // set, available again after the reset. Ask again after changing state.
        SDL_SetRenderTarget(device.Sdl(), offscreen);
        EXPECT_EQ(device.Direct(), nullptr);
        SDL_SetRenderTarget(device.Sdl(), nullptr);
        EXPECT_NE(device.Direct(), nullptr);
        // So must a clip or a scale, which the direct loops would ignore.
        const SDL_Rect clip{2, 2, 8, 8};
        SDL_RenderSetClipRect(device.Sdl(), &clip);
        EXPECT_EQ(device.Direct(), nullptr);
        SDL_RenderSetClipRect(device.Sdl(), nullptr);
        SDL_RenderSetScale(device.Sdl(), 2.0f, 2.0f);
        EXPECT_EQ(device.Direct(), nullptr);
        SDL_RenderSetScale(device.Sdl(), 1.0f, 1.0f);
        EXPECT_NE(device.Direct(), nullptr);
        SDL_DestroyTexture(offscreen);

        RenderDevice foreign(SDL_CreateSoftwareRenderer(other), other);
        EXPECT_EQ(foreign.Direct(), nullptr);  // a format the loops do not write
        RenderDevice window(SDL_CreateSoftwareRenderer(surface));
        EXPECT_EQ(window.Direct(), nullptr);  // no surface of its own
    }
    SDL_FreeSurface(surface);
    SDL_FreeSurface(other);
}

}  // namespace
}  // namespace engine
