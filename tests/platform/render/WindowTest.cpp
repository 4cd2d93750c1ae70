/*
 * Draws into real Window objects, saves the presented frame as a PNG and loads it back to compare
 * single pixels. Headless builds windows that need no display, and Screenshot does the save and
 * reload. DrawTest adds a two-colour sprite atlas written to a temporary folder, with a
 * RenderContext bound to the current window's device. Drawing has to be followed by Present before
 * a screenshot can show it. The last test repeats the idea with a window that is not headless,
 * where keeping frames must be switched on first.
 */
#include "platform/render/RenderContext.h"
#include "platform/render/RenderError.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

using testing::PixelAt;
using testing::Rgba;

constexpr Rgba Red{255, 0, 0, 255};
constexpr Rgba Blue{0, 0, 255, 255};
constexpr Rgba Black{0, 0, 0, 255};

std::unique_ptr<Window> Headless(int width, int height) {
    WindowDef def;
    def.headless = true;
    def.width = width;
    def.height = height;
    return Window::Create(def);
}

// Saves the window's frame and reads it back, as a person looking at the screenshot would.
SDL_Surface* Screenshot(const Window& window, const std::filesystem::path& path) {
    std::string error;
    // A failed save is recorded but does not stop the function, so IMG_Load then returns null for
    // the missing file and callers must check for that. The caller owns the returned surface and
    // has to free it.
    EXPECT_TRUE(window.SaveScreenshot(path, &error)) << error;
    return IMG_Load(path.string().c_str());
}

class HeadlessWindowTest : public ::testing::Test {
protected:
    testing::TempDir _dir;
};

TEST_F(HeadlessWindowTest, SavesThePresentedFrameAsAPng) {
    auto window = Headless(64, 32);
    EXPECT_TRUE(window->IsHeadless());
    EXPECT_EQ(window->Size(), (PixelSize{64, 32}));
    window->Clear(Color::FromBytes(10, 200, 30));
    window->Present();
    SDL_Surface* shot = Screenshot(*window, _dir.Path() / "frame.png");
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 64);
    EXPECT_EQ(shot->h, 32);
    // Pixel (63, 31) is the last one of a 64 x 32 frame, so the clear colour must reach the far
    // corner.
    EXPECT_EQ(PixelAt(shot, 63, 31), (Rgba{10, 200, 30, 255}));
    SDL_FreeSurface(shot);
    // A successful save leaves no partial file beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(_dir.Path() / "frame.png.partial"));
}

TEST_F(HeadlessWindowTest, ScreenshotFailuresAreReportedNotFatal) {
    auto window = Headless(16, 16);
    std::string error;
    // Nothing has been presented yet, so there is no frame to write and the reason comes back
    // through the error string.
    EXPECT_FALSE(window->SaveScreenshot(_dir.Path() / "early.png", &error));
    EXPECT_NE(error.find("no frame"), std::string::npos) << error;
    window->Present();
    // With a frame available the save now fails for another reason: missing folders are reported,
    // not created.
    EXPECT_FALSE(window->SaveScreenshot(_dir.Path() / "no" / "such" / "folder.png", &error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    // A zero width makes window creation throw rather than return null.
    EXPECT_THROW(Headless(0, 10), RenderError);
}

class DrawTest : public HeadlessWindowTest {
protected:
    void SetUp() override {
        // A 2 x 1 sprite: red left half, blue right half, 1 pixel per unit.
        testing::WritePng(_dir.Path() / "pair.png", 2, 1, [](int x, int) { return x == 0 ? Red : Blue; });
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(_dir.Path() / "pair.json")
            << R"({"image": "pair.png", "pixelsPerUnit": 1, "sprites": [{"name": "pair", "x": 0, "y": 0, "w": 2, "h": 1}]})";
        _atlas = SpriteAtlas::Load(_dir.Path() / "pair.json");
        _window = Headless(40, 20);
        _window->Clear(Color::Black());
    }

    // Camera: 10 px per unit, world (0, 0) at the frame's centre.
    RenderContext Context() { return RenderContext(_window->Device(), CameraView{{0.0f, 0.0f}, 1.0f, {40, 20}}); }

    // Presents first, because a screenshot shows the last presented frame and not what was drawn
    // since. Repeated calls write to the same draw.png.
    SDL_Surface* Frame() {
        _window->Present();
        return Screenshot(*_window, _dir.Path() / "draw.png");
    }

    // Members are destroyed in reverse order, so the window goes before the atlas whose sprites it
    // has drawn.
    std::shared_ptr<const SpriteAtlas> _atlas;
    std::unique_ptr<Window> _window;
};

TEST_F(DrawTest, SpritesLandOnTheirPivotWithWorldUpAsScreenUp) {
    RenderContext context = Context();
    SpriteDraw draw;
    draw.position = {0.0f, 0.5f};  // centre pivot: covers x -1..1, y 0..1 in world units
    // A world point maps to column 20 + 10x and row 10 - 10y. The sprite therefore fills columns
    // 10 to 29 and rows 0 to 9, with red ending at column 19.
    context.DrawSprite(*_atlas->Find("pair"), draw);
    SDL_Surface* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(PixelAt(frame, 15, 5), Red);     // world (-0.5, 0.5): above the centre line
    EXPECT_EQ(PixelAt(frame, 25, 5), Blue);    // world (0.5, 0.5)
    EXPECT_EQ(PixelAt(frame, 15, 15), Black);  // below the centre: nothing
    // Column 5 is world x -1.5, left of the sprite's edge at -1.
    EXPECT_EQ(PixelAt(frame, 5, 5), Black);
    SDL_FreeSurface(frame);
}

TEST_F(DrawTest, FlipsMirrorInPlaceAndColourTints) {
    RenderContext context = Context();
    const Sprite& pair = *_atlas->Find("pair");
    SpriteDraw flipped;
    flipped.position = {0.0f, 0.5f};
    flipped.flipX = true;
    context.DrawSprite(pair, flipped);
    SpriteDraw mirrored;
    mirrored.position = {0.0f, -0.5f};
    // The mirroring happens around the centre pivot, so the sprite still covers columns 10 to 29,
    // now in rows 10 to 19.
    mirrored.scale = {-1.0f, 1.0f};             // a negative scale mirrors like a flip
    // The tint multiplies channel by channel: red (1, 0, 0) becomes (0, 0, 0), while blue (0, 0,
    // 1) keeps its value.
    mirrored.color = {0.0f, 1.0f, 1.0f, 1.0f};  // no red: the red half turns black
    context.DrawSprite(pair, mirrored);
    SpriteDraw invisible;
    // Centred on x -1.5 this sprite would cover columns up to 14, including the pixel (5, 5) that
    // must stay black below.
    invisible.position = {-1.5f, 0.5f};
    invisible.color = {1.0f, 1.0f, 1.0f, 0.0f};
    context.DrawSprite(pair, invisible);
    // Three sprites were submitted, but the one with zero alpha is skipped and costs no draw call.
    EXPECT_EQ(context.DrawCalls(), 2);
    SDL_Surface* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(PixelAt(frame, 15, 5), Blue);
    EXPECT_EQ(PixelAt(frame, 25, 5), Red);
    EXPECT_EQ(PixelAt(frame, 15, 15), Blue);
    EXPECT_EQ(PixelAt(frame, 25, 15), Black);
    EXPECT_EQ(PixelAt(frame, 5, 5), Black);
    SDL_FreeSurface(frame);
}

TEST_F(DrawTest, TextureOutlivingItsWindowIsSafe) {
    RenderContext context = Context();
    context.DrawSprite(*_atlas->Find("pair"), SpriteDraw{});
    // The atlas stays alive across this reset, so its texture has to cope with the device it was
    // uploaded to being gone. The first context belongs to that device and is not drawn with
    // again.
    _window.reset();  // the renderer and its uploaded textures go
    // A new device gets a fresh upload; the old one is never touched.
    _window = Headless(40, 20);
    RenderContext again = Context();
    again.DrawSprite(*_atlas->Find("pair"), SpriteDraw{});
    EXPECT_EQ(again.DrawCalls(), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The dummy video driver gives a real window object with a software framebuffer.
TEST(WindowedTargetTest, KeepsPresentedFramesForScreenshotsOnlyWhileCapturing) {
    // The final 0 keeps a value that is already set, so the environment can still choose another
    // driver.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowDef def;
    def.width = 48;
    def.height = 32;
    def.vsync = false;
    std::unique_ptr<Window> window;
    try {
        window = Window::Create(def);
    } catch (const RenderError& e) {
        // A machine where no window can be made skips the test instead of failing it.
        GTEST_SKIP() << "no video driver: " << e.what();
    }
    EXPECT_FALSE(window->IsHeadless());
    testing::TempDir dir;
    std::string error;
    window->Clear(Color::FromBytes(0, 0, 255));
    window->Present();
    // A frame was presented, but with capture off it was not kept, so the message differs from the
    // one for a window that never presented.
    EXPECT_FALSE(window->SaveScreenshot(dir.Path() / "off.png", &error));
    EXPECT_NE(error.find("capture was off"), std::string::npos) << error;

    // Capture has to be on before Present, since the frame is kept at that moment.
    window->SetCaptureFrames(true);
    window->Clear(Color::FromBytes(255, 0, 0));
    window->Present();
    window->Clear(Color::FromBytes(0, 255, 0));  // drawn after the last present: not in the shot
    ASSERT_TRUE(window->SaveScreenshot(dir.Path() / "on.png", &error)) << error;
    SDL_Surface* shot = IMG_Load((dir.Path() / "on.png").string().c_str());
    ASSERT_NE(shot, nullptr);
    // The expected width comes from the window itself, so the check does not depend on the
    // requested 48 being granted.
    EXPECT_EQ(shot->w, window->Size().width);
    // Red is the only captured frame: blue was presented before capture began, and green was never
    // presented.
    EXPECT_EQ(PixelAt(shot, 1, 1), Red);
    SDL_FreeSurface(shot);
    // The window must be destroyed while the video subsystem it belongs to is still running.
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
