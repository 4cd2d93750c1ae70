/*
 * Tests draw order and drawn pixels. The order tests use renderers that append their names to a
 * list owned by the fixture, so the list is the draw order and no pixels matter. The scene tests
 * attach a headless window to the render system, run a frame, save a screenshot and read colours
 * back from it. Destruction takes effect when a frame runs, so tests that destroy objects run one
 * before they compare.
 */
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tilemap/TilemapGroup.h"
#include "platform/tilemap/Tileset.h"

#include "RenderTestSupport.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {

using testing::PixelAt;
using testing::Rgba;

constexpr Rgba Red{255, 0, 0, 255};
constexpr Rgba Blue{0, 0, 255, 255};
constexpr Rgba Green{0, 255, 0, 255};
constexpr Rgba Black{0, 0, 0, 255};

// Writes its name into a shared list when drawn.
class NamedRenderer : public Renderer {
public:
    explicit NamedRenderer(std::vector<std::string>& drawn) : _drawn(drawn) {}
    void Draw(RenderContext&) override { _drawn.push_back(GetGameObject().Name()); }

private:
    // Owned by the fixture and shared by its renderers, so entries from different objects land in
    // one sequence.
    std::vector<std::string>& _drawn;
};

class RenderSystemTest : public testsupport::ProcessTest {
protected:
    NamedRenderer& Add(const std::string& name, int order, float z) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        auto& renderer = object.AddComponent<NamedRenderer>(_drawn);
        renderer.SetSortingOrder(order);
        return renderer;
    }

    // Draws directly, without running a frame, so an object passed to Destroy is still there
    // unless the caller has run one. The tiny window serves to supply a device for the context;
    // NamedRenderer ignores both. The list is cleared first, so a result holds one pass.
    std::vector<std::string> DrawOrder() {
        _drawn.clear();
        auto window = HeadlessWindow(8, 8);
        RenderContext context(window->Device(), CameraView{});
        RenderSystem::DrawRenderers(context);
        return _drawn;
    }

    static std::unique_ptr<Window> HeadlessWindow(int width, int height) {
        WindowDef def;
        def.headless = true;
        def.width = width;
        def.height = height;
        return Window::Create(def);
    }

    std::vector<std::string> _drawn;
    testing::TempDir _dir;
};

TEST_F(RenderSystemTest, DrawsByOrderThenDeeperZFirstThenFirstEnabled) {
    // Map depth: z = (y + layer) x 0.01, so the tank at y 3 (z 0.03) lies behind the one at y 1.
    Add("tankHigh", 0, 0.03f);
    Add("background", -100, 0.0f);
    Add("tankLow", 0, 0.01f);
    Add("tieFirst", 0, 0.02f);
    Add("tieSecond", 0, 0.02f);
    // Has the largest z here, which would put it first on depth alone; its order of 10 is compared
    // before depth and puts it last.
    Add("overlay", 10, 5.0f);
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"background", "tankHigh", "tieFirst", "tieSecond", "tankLow", "overlay"}));
}

TEST_F(RenderSystemTest, OnlyActiveEnabledLiveRenderersDraw) {
    NamedRenderer& a = Add("a", 0, 0.0f);
    NamedRenderer& b = Add("b", 0, 0.0f);
    Add("c", 0, 0.0f);
    // Two separate ways to drop out: the component is disabled here, while b's whole object is
    // switched off below.
    a.SetEnabled(false);
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"c"}));
    // Coming back keeps the place it first took among equals.
    a.SetEnabled(true);
    b.GetGameObject().SetActive(true);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "b", "c"}));
    Destroy(b.GetGameObject());
    FrameLoop::RunFrame(1.0f / 60.0f);  // destruction happens at the end of the frame
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "c"}));
}

// The kept order, mended from frame to frame, against a full sort of the live renderers each
// time: random enables, disables, moves, new renderers and destroys over many frames, with more
// unlisted renderers than the list's squeeze threshold.
TEST_F(RenderSystemTest, KeptDrawOrderMatchesAFullSortThroughRandomChanges) {
    std::vector<NamedRenderer*> all;
    // A fixed seed makes a failing frame repeatable.
    std::uint32_t state = 12345;
    const auto next = [&state](std::uint32_t below) {
        // Unsigned arithmetic wraps at 32 bits, which serves as the modulus. The low bits of such
        // a generator repeat quickly (the lowest just alternates), so the result drops the bottom
        // eight.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    int made = 0;
    const auto add = [&] {
        // Orders run from -1 to 1 and depths from 0 to 0.07, just 24 combinations for 300 or more
        // renderers at the start, so ties are certain and the tie-break is tested as well.
        all.push_back(
            &Add("r" + std::to_string(made++), static_cast<int>(next(3)) - 1, static_cast<float>(next(8)) * 0.01f));
    };
    for (int i = 0; i < 300; ++i) add();
    for (int frame = 0; frame < 60; ++frame) {
        for (int change = 0; change < 40; ++change) {
            NamedRenderer& r = *all[next(static_cast<std::uint32_t>(all.size()))];
            switch (next(6)) {
                case 0:
                    r.SetEnabled(!r.Enabled());
                    break;
                case 1:
                    r.GetGameObject().SetActive(!r.GetGameObject().ActiveSelf());
                    break;
                case 2:
                case 3:
                    r.GetTransform().SetPosition({0.0f, 0.0f, static_cast<float>(next(8)) * 0.01f});
                    break;
                case 4:
                    add();
                    break;
                default:
                    r.SetSortingOrder(static_cast<int>(next(3)) - 1);
                    break;
            }
        }
        // True on frames 9, 19 and so on up to 59, so the list shrinks six times with ordinary
        // changes in between.
        if (frame % 10 == 9) {
            // Half the renderers go at once, as when a level is torn down.
            std::vector<NamedRenderer*> kept;
            for (NamedRenderer* r : all) {
                if (next(2) == 0) {
                    Destroy(r->GetGameObject());
                } else {
                    kept.push_back(r);
                }
            }
            // The doomed pointers are dropped before the frame below destroys their objects;
            // otherwise the next pick from the list could touch a dead renderer.
            all = kept;
            FrameLoop::RunFrame(1.0f / 60.0f);
        }
        std::vector<NamedRenderer*> expected;
        for (NamedRenderer* r : all) {
            if (r->IsActiveAndEnabled()) expected.push_back(r);
        }
        // Lower order first, then greater depth, then lower sequence. std::sort does not keep
        // equal elements in place, so the sequence comparison is what makes the expected order of
        // ties definite.
        std::sort(expected.begin(), expected.end(), [](const Renderer* a, const Renderer* b) {
            if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
            if (a->SortDepth() != b->SortDepth()) return a->SortDepth() > b->SortDepth();
            return a->Sequence() < b->Sequence();
        });
        std::vector<std::string> names;
        for (const NamedRenderer* r : expected) names.push_back(r->GetGameObject().Name());
        ASSERT_EQ(DrawOrder(), names) << "frame " << frame;
        ASSERT_EQ(RenderSystem::LastFrame().renderers, static_cast<int>(names.size()));
    }
}

// Scenes drawn for real and checked by pixel. With the camera at the origin, world (x, y) lands at
// pixel (20 + 10x, 20 - 10y): screen y grows downwards, so world (0.5, 0.5) is pixel (25, 15).
class SceneDrawTest : public RenderSystemTest {
protected:
    void SetUp() override {
        RenderSystemTest::SetUp();
        // Three 1 x 1 sprites at 1 pixel per unit, and a 1 x 2 one: red over blue.
        testing::WritePng(_dir.Path() / "cells.png", 4, 2, [](int x, int y) {
            // Image row 0 is the top, so the tall sprite in this column has red above blue. The
            // flip and turn checks depend on that.
            if (x == 3) return y == 0 ? Red : Blue;
            return x == 0 ? Red : x == 1 ? Blue : Green;
        });
        // The sprites named 1, 2 and 3 are the ones the tilemap tests reach through tile ids 1, 2
        // and 3.
        std::ofstream(_dir.Path() / "cells.json") << R"({"image": "cells.png", "pixelsPerUnit": 1, "sprites": [
            {"name": "1", "x": 0, "y": 0, "w": 1, "h": 1}, {"name": "2", "x": 1, "y": 0, "w": 1, "h": 1},
            {"name": "green", "x": 2, "y": 0, "w": 1, "h": 1}, {"name": "3", "x": 3, "y": 0, "w": 1, "h": 2}]})";
        _atlas = SpriteAtlas::Load(_dir.Path() / "cells.json");
        // A 40 x 40 target seeing world -2..2 on both axes: 10 px per unit.
        _window = HeadlessWindow(40, 40);
        GameObject& camera = GameObject::Create("camera");
        camera.AddComponent<Camera>().SetOrthographicSize(2.0f);
        _registration = RenderSystem::Attach(*_window);
    }
    void TearDown() override {
        // Released before the base class resets the process state and while the window it was made
        // for still exists.
        _registration.Reset();
        RenderSystemTest::TearDown();
    }

    SpriteRenderer& AddSprite(const char* name, const char* sprite, Vector3 position, int order = 0) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(_atlas->Find(sprite));
        renderer.SetSortingOrder(order);
        return renderer;
    }

    // Runs one frame, then goes through a PNG file to get its pixels. The caller owns the surface
    // and must free it with SDL_FreeSurface; it is null if the image can't be loaded. Each call
    // writes to the same file name.
    SDL_Surface* RenderAndShoot() {
        FrameLoop::RunFrame(1.0f / 60.0f);
        std::string error;
        EXPECT_TRUE(_window->SaveScreenshot(_dir.Path() / "frame.png", &error)) << error;
        return IMG_Load((_dir.Path() / "frame.png").string().c_str());
    }

    std::shared_ptr<const SpriteAtlas> _atlas;
    std::unique_ptr<Window> _window;
    PhaseRegistration _registration;
};

TEST_F(SceneDrawTest, NearerSpriteCoversDeeperOneInTheFrame) {
    SpriteRenderer& deep = AddSprite("deep", "1", {0.0f, 0.0f, 0.05f});
    // Covers pixels 20 to 29 across, while the red one covers 15 to 24, so column 17 sees red
    // alone and column 22 sees both.
    AddSprite("near", "2", {0.5f, 0.0f, 0.01f});  // overlaps the right half of the red one
    SDL_Surface* frame = RenderAndShoot();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(PixelAt(frame, 17, 20), Red);   // world (-0.25, 0): only the deep sprite
    EXPECT_EQ(PixelAt(frame, 22, 20), Blue);  // world (0.25, 0): both; the nearer wins
    EXPECT_EQ(PixelAt(frame, 2, 2), Black);
    SDL_FreeSurface(frame);

    deep.SetSortingOrder(1);  // a higher order beats depth
    frame = RenderAndShoot();
    EXPECT_EQ(PixelAt(frame, 22, 20), Red);
    SDL_FreeSurface(frame);
}

TEST_F(SceneDrawTest, TilemapRowZeroIsTheBottomRowAndTilesTurnAndFlip) {
    auto map = std::make_shared<TilemapGroup>();
    TilemapLayer& layer = map->AddLayer("ground", std::make_shared<Tileset>("cells", 1, 8));
    layer.SetWord(0, 0, TileCodec::Encode(1));  // red at the bottom-left
    layer.SetWord(1, 1, TileCodec::Encode(2));  // blue at the top-right
    TilemapLayer& upper = map->AddLayer("things", std::make_shared<Tileset>("cells", 1, 8));
    upper.SetWord(1, 0, TileCodec::Encode(3, 0, false, true));         // 1 x 2 art squeezed, flipped: blue below red
    upper.SetWord(0, 1, TileCodec::Encode(3, 0, false, false, true));  // a quarter turn clockwise: blue left, red right
    GameObject& object = GameObject::Create("map");
    // Cell (0, 0) then covers pixels 10 to 19 across and 20 to 29 down, and cell (0, 1) lies
    // directly above it on screen.
    object.GetTransform().SetPosition({-1.0f, -1.0f, 0.0f});  // cells 0..1 cover world -1..1
    auto& renderer = object.AddComponent<TilemapRenderer>();
    renderer.SetTilemap(map);
    renderer.SetAtlas(_atlas);

    SDL_Surface* frame = RenderAndShoot();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(PixelAt(frame, 15, 25), Red);   // cell (0, 0): world (-0.5, -0.5), screen bottom-left
    EXPECT_EQ(PixelAt(frame, 25, 23), Blue);  // cell (1, 0), upper half, flipped vertically
    EXPECT_EQ(PixelAt(frame, 25, 27), Red);
    EXPECT_EQ(PixelAt(frame, 12, 15), Blue);  // cell (0, 1), turned: its top (red) now on the right
    EXPECT_EQ(PixelAt(frame, 18, 15), Red);
    EXPECT_EQ(PixelAt(frame, 2, 2), Black);  // outside the map
    SDL_FreeSurface(frame);

    // An edit shows on the next frame, a grown layer too.
    layer.SetWord(0, 0, TileCodec::Encode(2));
    // Column -1 lies left of the cells set so far, so the layer has to grow. The cell covers world
    // x -2 to -1, which is pixels 0 to 9.
    layer.SetWord(-1, 0, TileCodec::Encode(1));
    frame = RenderAndShoot();
    EXPECT_EQ(PixelAt(frame, 15, 25), Blue);
    EXPECT_EQ(PixelAt(frame, 5, 25), Red);
    // The other layer's tile must stay where it was after the first layer grew.
    EXPECT_EQ(PixelAt(frame, 25, 23), Blue);
    SDL_FreeSurface(frame);
}

TEST_F(SceneDrawTest, TileWithoutSpriteIsReportedOnceAndSkipped) {
    auto map = std::make_shared<TilemapGroup>();
    TilemapLayer& layer = map->AddLayer("ground", std::make_shared<Tileset>("cells", 1, 100));
    // The atlas has no sprite for this id. Two cells over two frames give four chances to
    // complain, and one warning is expected in total.
    layer.SetWord(0, 0, TileCodec::Encode(77));
    layer.SetWord(1, 0, TileCodec::Encode(77));
    GameObject& object = GameObject::Create("map");
    object.AddComponent<TilemapRenderer>().SetTilemap(map);
    object.GetComponent<TilemapRenderer>()->SetAtlas(_atlas);
    ConsoleCapture capture;
    FrameLoop::RunFrame(1.0f / 60.0f);
    FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "tile id 77"));
}

TEST_F(SceneDrawTest, TextLabelDrawsItsTextAroundItsPosition) {
    Fonts::SetDefaultPath(Fonts::FindDefault(TANKS_ASSET_DIR));
    GameObject& object = GameObject::Create("label");
    auto& label = object.AddComponent<TextLabel>();
    label.SetText("MMMM");
    // One unit is 10 pixels, so the text should fill about rows 15 to 24. The band counted below,
    // rows 12 to 27, allows three more on either side.
    label.SetHeight(1.0f);
    label.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    SDL_Surface* frame = RenderAndShoot();
    ASSERT_NE(frame, nullptr);
    int lit = 0, litOutside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const Rgba c = PixelAt(frame, x, y);
            // Skips the black background and the faint edges of the glyphs.
            if (c.g < 128) continue;
            EXPECT_EQ(c.r, 0);  // tinted: green only
            // The conditional picks which counter to increment.
            ++(y >= 12 && y < 28 ? lit : litOutside);
        }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(litOutside, 0);  // one world unit tall, centred on y 0
    SDL_FreeSurface(frame);
}

TEST_F(SceneDrawTest, CameraMapsBetweenScreenAndWorldThroughItsTransform) {
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The view now spans world x 1 to 5 and y 2 to 6. World (4, 4) is one unit right of the
    // centre, so pixel (30, 20), and screen (0, 0) is the top-left corner, world (1, 6).
    camera->GetTransform().SetPosition({3.0f, 4.0f, -10.0f});
    FrameLoop::RunFrame(1.0f / 60.0f);  // the frame tells cameras the target size
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    const Vector3 screen = camera->WorldToScreenPoint({4.0f, 4.0f, 0.5f});
    EXPECT_FLOAT_EQ(screen.x, 30.0f);
    EXPECT_FLOAT_EQ(screen.y, 20.0f);
    EXPECT_FLOAT_EQ(screen.z, 0.5f);
    const Vector3 world = camera->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(world.x, 1.0f);
    EXPECT_FLOAT_EQ(world.y, 6.0f);
    ConsoleCapture capture;
    // A height of zero would leave no usable scale between pixels and units, so the size set in
    // SetUp must survive.
    camera->SetOrthographicSize(0.0f);  // refused
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.0f);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace engine
