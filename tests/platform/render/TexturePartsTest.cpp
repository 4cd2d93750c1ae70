/*
 * Checks that a picture drawn part by part, with its empty blocks left out, gives the same frame
 * as drawing it whole. A fixed picture is split by FindTextureParts; of two headless windows
 * cleared alike, one gets the whole texture and the other the parts, and the pixels read back must
 * be equal. Further tests pin down how blocks are joined into parts and that a scaled placement is
 * refused.
 */
#include "platform/render/RenderContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TextureParts.h"
#include "platform/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int FrameWidth = 120, FrameHeight = 80;
// Neither side is a multiple of the 32-pixel block, so the last blocks are cut: 100 = 3 * 32 + 4
// and 70 = 2 * 32 + 6.
constexpr int PictureWidth = 100, PictureHeight = 70;

// A picture with every kind of block: empty, opaque, see-through, and blocks that mix them.
std::vector<std::uint32_t> Picture() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(PictureWidth) * PictureHeight, 0);
    std::uint32_t state = 7;
    for (int y = 0; y < PictureHeight; ++y) {
        for (int x = 0; x < PictureWidth; ++x) {
            // The fixed seed gives the same picture in every run. Pixels with alpha 0 also get a
            // colour, so emptiness has to be judged by alpha alone.
            state = state * 1664525u + 1013904223u;
            const std::uint32_t colour = (state >> 8) & 0x00FFFFFFu;
            // The opaque area ends inside blocks, at column 40 and row 50, so it leaves both full
            // and mixed ones.
            std::uint32_t alpha = 0;
            if (x < 40 && y < 50)
                alpha = 255;  // opaque blocks
            else if (x >= 64 && y < 32)
                alpha = 128;  // see-through
            else if (y >= 64)
                alpha = (x * 7 + y) % 3 == 0 ? 255 : 0;  // mixed, in the last band
            else if (x == 50 && y == 40)
                alpha = 255;  // one pixel in an empty block
            pixels[static_cast<std::size_t>(y) * PictureWidth + x] = (alpha << 24) | colour;
        }
    }
    return pixels;
}

std::unique_ptr<Window> Headless() {
    WindowDef def;
    def.headless = true;
    def.width = FrameWidth;
    def.height = FrameHeight;
    return Window::Create(def);
}

// The texture belongs to the window's renderer and isn't freed with this struct; destroy it before
// the window goes.
struct Drawn {
    std::unique_ptr<Window> window;
    SDL_Texture* texture = nullptr;
};

Drawn Prepare(const std::vector<std::uint32_t>& pixels, Color clear) {
    Drawn drawn{Headless()};
    drawn.window->Clear(clear);
    SDL_Renderer* renderer = drawn.window->Device()->Sdl();
    drawn.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PictureWidth, PictureHeight);
    SDL_UpdateTexture(drawn.texture, nullptr, pixels.data(), PictureWidth * 4);
    SDL_SetTextureBlendMode(drawn.texture, SDL_BLENDMODE_BLEND);
    return drawn;
}

std::vector<std::uint32_t> Read(Window& window) {
    // SDL writes into the vector's memory, so it is sized for the whole frame first. The row
    // length passed below is in bytes, 120 * 4 = 480.
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(FrameWidth) * FrameHeight);
    SDL_RenderReadPixels(window.Device()->Sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), FrameWidth * 4);
    return frame;
}

// One pixel per world unit, world (0, 0) at the frame's centre.
CameraView View() { return CameraView{{0.0f, 0.0f}, FrameHeight * 0.5f, {FrameWidth, FrameHeight}}; }

struct Case {
    const char* name;
    Vector2 position;  // the picture's bottom-left corner
    Color tint;
    Color clear;
};

class TexturePartsTest : public ::testing::TestWithParam<Case> {};

// Copying only the parts gives the very bytes of copying the whole picture.
TEST_P(TexturePartsTest, PartsDrawTheSameFrameAsTheWholePicture) {
    const Case& c = GetParam();
    const std::vector<std::uint32_t> pixels = Picture();
    const std::vector<TexturePart> parts = FindTextureParts(pixels, PictureWidth, PictureHeight);
    SpriteDraw draw;
    draw.position = c.position;
    draw.color = c.tint;
    const Vector2 size{static_cast<float>(PictureWidth), static_cast<float>(PictureHeight)};

    // Each way of drawing gets its own cleared window, so neither blends over the other.
    Drawn whole = Prepare(pixels, c.clear);
    RenderContext wholeContext(whole.window->Device(), View());
    wholeContext.DrawDeviceTexture(whole.texture, PictureWidth, PictureHeight, size, {0.0f, 0.0f}, draw);

    Drawn inParts = Prepare(pixels, c.clear);
    RenderContext partsContext(inParts.window->Device(), View());
    // True only if the frame was cleared with alpha 255; the see-through case clears with 100 and
    // so passes false.
    partsContext.SetOpaqueTarget(ColorByte(c.clear.a) == 255);
    ASSERT_TRUE(partsContext.DrawDeviceTextureParts(inParts.texture, PictureWidth, PictureHeight, size, draw, parts));
    EXPECT_EQ(partsContext.DrawCalls(), wholeContext.DrawCalls());

    EXPECT_EQ(Read(*inParts.window), Read(*whole.window));
    SDL_DestroyTexture(whole.texture);
    SDL_DestroyTexture(inParts.texture);
}

// World (-50, -35) puts the picture at pixels x 10 to 109 and y 5 to 74, fully inside. From (-80,
// 10) it begins at x -20 and y -40, so the frame cuts off 20 columns on the left and 40 rows at
// the top.
INSTANTIATE_TEST_SUITE_P(
    Placements, TexturePartsTest,
    ::testing::Values(Case{"Inside", {-50.0f, -35.0f}, Color::White(), Color::FromBytes(20, 40, 60)},
                      Case{"CutByTheFrameEdges", {-80.0f, 10.0f}, Color::White(), Color::FromBytes(20, 40, 60)},
                      Case{"Tinted", {-50.0f, -35.0f}, {1.0f, 0.5f, 0.25f, 0.75f}, Color::FromBytes(20, 40, 60)},
                      Case{"SeeThroughFrame", {-50.0f, -35.0f}, Color::White(), Color::FromBytes(20, 40, 60, 100)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TexturePartsFindTest, EmptyBlocksAreLeftOutAndEqualBlocksRunTogether) {
    const std::vector<TexturePart> parts = FindTextureParts(Picture(), PictureWidth, PictureHeight);
    // Rows 0-31: the first block opaque, the rest part opaque, part see-through. Rows 32-63: the
    // opaque area ends at row 49 and a lone pixel sits at (50, 40); x 64.. is empty. Rows 64-69:
    // scattered pixels across.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].rect, (PixelRect{0, 0, 32, 32}));
    EXPECT_TRUE(parts[0].opaque);
    // See-through and partly empty blocks both count as not opaque, so the blocks at x 32, 64 and
    // 96 join into one part: 32 + 32 + 4 = 68.
    EXPECT_EQ(parts[1].rect, (PixelRect{32, 0, 68, 32}));
    EXPECT_FALSE(parts[1].opaque);
    EXPECT_EQ(parts[2].rect, (PixelRect{0, 32, 64, 32}));
    EXPECT_FALSE(parts[2].opaque);
    EXPECT_EQ(parts[3].rect, (PixelRect{0, 64, 100, 6}));
    EXPECT_FALSE(parts[3].opaque);
}

TEST(TexturePartsFindTest, BandsLikeTheOneAboveMergeIntoIt) {
    const std::vector<std::uint32_t> ground(70 * 100, 0xFF336699u);
    const std::vector<TexturePart> parts = FindTextureParts(ground, 70, 100);
    // Blocks of 32, 32 and 6 columns join across, and bands of 32, 32, 32 and 4 rows join
    // downwards because their parts match. The bands of Picture differ and stay apart.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].rect, (PixelRect{0, 0, 70, 100}));
    EXPECT_TRUE(parts[0].opaque);
    EXPECT_TRUE(FindTextureParts(std::vector<std::uint32_t>(40 * 40, 0), 40, 40).empty());
}

TEST(TexturePartsFindTest, AScaledPlacementIsLeftToTheWholeCopy) {
    auto window = Headless();
    const std::vector<std::uint32_t> pixels = Picture();
    RenderContext context(window->Device(), View());
    SpriteDraw draw;
    draw.scale = {2.0f, 2.0f};
    const std::vector<TexturePart> parts = FindTextureParts(pixels, PictureWidth, PictureHeight);
    SDL_Texture* texture = SDL_CreateTexture(window->Device()->Sdl(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, PictureWidth, PictureHeight);
    // False means that nothing was drawn or counted, so the caller can copy the whole picture
    // without drawing it twice.
    EXPECT_FALSE(context.DrawDeviceTextureParts(texture, PictureWidth, PictureHeight,
                                                {static_cast<float>(PictureWidth), static_cast<float>(PictureHeight)},
                                                draw, parts));
    EXPECT_EQ(context.DrawCalls(), 0);
    SDL_DestroyTexture(texture);
}

}  // namespace
}  // namespace engine
