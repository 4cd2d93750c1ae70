/*
 * Drives the UI without a display: rectangles are laid out from anchors, presses are routed to the
 * front-most object, and canvases are drawn into headless windows whose pixels and draw counts are
 * checked. A canvas from the fixture has the size of the target as its reference, so canvas units
 * equal screen pixels, though offsets count y upward and pixels count it downward. Scenes, input,
 * clock and routing are shared by the process, so the fixture resets them before a test runs.
 * Presses go straight to the router or, once it is attached, arrive through the input layer.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Tweens.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareTarget.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::RectDef;
using engine::UIBuilder;
using engine::UISystem;
using engine::Vector2;

class UITest : public ::testing::Test {
protected:
    // Leftover objects, pointers or listeners would change the next test's results, so the shared
    // state is cleared first. The fixed target size gives a MakeCanvas canvas a scale of 1, which
    // the pixel values in the tests count on.
    void SetUp() override {
        engine::SceneManager::ResetForTests();
        engine::FrameClock::Reset();
        engine::Tweens::ResetForTests();
        engine::Input::Reset();
        engine::Application::Reset();
        UISystem::Reset();
        engine::Screen::SetSafeAreaForTests(std::nullopt);
        engine::RenderSystem::SetTargetSize({1280, 720});
    }
    void TearDown() override {
        engine::SceneManager::ResetForTests();
        engine::FrameClock::Reset();
        engine::Tweens::ResetForTests();
    }

    // A root canvas of the given order with a 1280 x 720 reference.
    engine::Canvas& MakeCanvas(const std::string& name, int order) {
        GameObject& object = GameObject::Create(name);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(order);
        object.AddComponent<engine::CanvasScaler>();
        return canvas;
    }

    // Sends both halves of a press as pointer 0 straight to the router, so it needs no attachment
    // and skips Input.
    static void Tap(Vector2 at) {
        UISystem::Route({0, PointerPhase::Down, at});
        UISystem::Route({0, PointerPhase::Up, at});
    }
};

TEST_F(UITest, ScalerBlendsTheWidthAndHeightRatiosLinearly) {
    GameObject& object = GameObject::Create("Canvas");
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080.0f, 1920.0f});
    scaler.SetMatchWidthOrHeight(0.5f);
    // Width and height both give 2 / 3 here (720 / 1080 and 1280 / 1920), so the blend has that
    // value too.
    EXPECT_NEAR(scaler.ScaleFactor({720, 1280}), 0.6667f, 1e-4f);
    scaler.SetMatchWidthOrHeight(0.0f);
    // A match of 0 ignores the height: 2160 / 1080 = 2.
    EXPECT_NEAR(scaler.ScaleFactor({2160, 1000}), 2.0f, 1e-5f);
    scaler.SetMatchWidthOrHeight(3.0f);  // clamped to following the height
    EXPECT_NEAR(scaler.ScaleFactor({2160, 960}), 0.5f, 1e-5f);
}

TEST_F(UITest, RectanglesFollowAnchorsPivotAndParentScale) {
    struct Case {
        RectDef def;
        engine::UIRect expected;
    };
    const engine::UIRect parent{0.0f, 0.0f, 1000.0f, 500.0f};
    // The centred 100 x 50 box starts at 500 - 50 = 450 and 250 - 25 = 225. The third case hangs
    // its far corner on the parent's: 1000 - 5 - 40 = 955 and 500 - 5 - 20 = 475. In the last one
    // the anchors span the parent's width, so the size 0 in x adds nothing to 1000.
    const Case cases[] = {
        {RectDef::At({0.0f, 0.0f}, {100.0f, 50.0f}), {450.0f, 225.0f, 100.0f, 50.0f}},
        {RectDef::Fill(10.0f), {10.0f, 10.0f, 980.0f, 480.0f}},
        {{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-5.0f, -5.0f}, {40.0f, 20.0f}}, {955.0f, 475.0f, 40.0f, 20.0f}},
        {{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {0.0f, 60.0f}}, {0.0f, 20.0f, 1000.0f, 60.0f}},
    };
    for (const Case& c : cases) {
        GameObject& object = UIBuilder::Object("Item", GameObject::Create("Parent").GetTransform(), c.def);
        EXPECT_EQ(object.GetComponent<engine::RectTransform>()->Rect(parent), c.expected);
    }

    // A parent scaled about its pivot scales its children's boxes on screen.
    engine::Canvas& canvas = MakeCanvas("Canvas", 0);
    GameObject& layer = UIBuilder::Object("Layer", canvas.GetTransform(), RectDef::At({0.0f, 0.0f}, {400.0f, 200.0f}));
    GameObject& child = UIBuilder::Object("Child", layer.GetTransform(), RectDef::Fill());
    // Halving 400 x 200 about the centre (640, 360) leaves 200 x 100 with its corner at 640 - 100
    // = 540 and 360 - 50 = 310. The child fills the layer, so it gets the same box although its
    // own scale is untouched.
    layer.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    const engine::Canvas* found = nullptr;
    const auto layout = engine::LayoutOf(child, &found);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(found, &canvas);
    const engine::PixelBox box = engine::ToPixels(*layout, canvas.ScaleFactor(), {1280, 720});
    EXPECT_FLOAT_EQ(box.x, 540.0f);
    EXPECT_FLOAT_EQ(box.y, 310.0f);
    EXPECT_FLOAT_EQ(box.width, 200.0f);
    EXPECT_FLOAT_EQ(box.height, 100.0f);
}

TEST_F(UITest, PressesReachOnlyTheFrontMostTarget) {
    engine::Canvas& back = MakeCanvas("Back", 0);
    engine::Canvas& front = MakeCanvas("Front", 10);
    std::vector<std::string> clicks;
    auto button = [&](engine::Canvas& canvas, const std::string& name, RectDef def) -> engine::Button& {
        engine::Button& b = UIBuilder::TextButton(name, canvas.GetTransform(), def, Color::White(), "", 20.0f);
        // Captures the name by value, because the parameter refers to a temporary string that is
        // gone by the time of a click.
        b.AddClickListener([&clicks, name] { clicks.push_back(name); });
        return b;
    };
    // With the centre at x = 640, "behind" covers 540 to 740, "first" 590 to 690, "second" 610 to
    // 710 and "aside" 990 to 1090.
    button(back, "behind", RectDef::At({0.0f, 0.0f}, {200.0f, 200.0f}));
    button(back, "aside", RectDef::At({400.0f, 0.0f}, {100.0f, 100.0f}));
    // Two siblings on the front canvas overlap: the later one is in front.
    button(front, "first", RectDef::At({0.0f, 0.0f}, {100.0f, 100.0f}));
    engine::Button& second = button(front, "second", RectDef::At({20.0f, 0.0f}, {100.0f, 100.0f}));

    Tap({660.0f, 360.0f});  // all but "aside" lie under it
    // 590 is exactly the left edge of "first", so an edge counts as inside.
    Tap({590.0f, 360.0f});  // only "first" covers this on the front canvas
    Tap({1040.0f, 360.0f});
    Tap({100.0f, 100.0f});  // nothing there
    EXPECT_EQ(clicks, (std::vector<std::string>{"second", "first", "aside"}));

    // A disabled target lets the press through; an inactive object too.
    clicks.clear();
    second.GetGameObject().SetActive(false);
    Tap({660.0f, 360.0f});
    // Switching off the canvas object takes its remaining button out as well, and the press falls
    // through to the back canvas.
    front.GetGameObject().SetActive(false);
    Tap({660.0f, 360.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "behind"}));
}

TEST_F(UITest, ClickNeedsTheReleaseOverThePressedTargetAndDragsReportDeltas) {
    engine::Canvas& canvas = MakeCanvas("Canvas", 0);
    struct Recorder final : engine::Component, engine::IPointerHandler {
        std::vector<std::string> events;
        Vector2 drag{0.0f, 0.0f};
        void OnPointerDown(const engine::PointerEventData&) override { events.push_back("down"); }
        void OnPointerUp(const engine::PointerEventData&) override { events.push_back("up"); }
        void OnPointerClick(const engine::PointerEventData&) override { events.push_back("click"); }
        void OnPointerEnter(const engine::PointerEventData&) override { events.push_back("enter"); }
        void OnPointerExit(const engine::PointerEventData&) override { events.push_back("exit"); }
        void OnDrag(const engine::PointerEventData& data) override {
            events.push_back("drag");
            // Sums the deltas: (20, -10) and then (240, 0) give the (260, -10) expected below.
            drag += data.delta;
        }
    };
    GameObject& area =
        UIBuilder::Panel("Area", canvas.GetTransform(), RectDef::At({0.0f, 0.0f}, {200.0f, 200.0f}), Color::White())
            .GetGameObject();
    auto& recorder = area.AddComponent<Recorder>();
    // The router follows Input's pointer events once attached.
    engine::UIAttachment attachment = UISystem::Attach();
    engine::Input::InjectPointer({3, PointerPhase::Down, {640.0f, 360.0f}});
    engine::Input::InjectPointer({3, PointerPhase::Move, {660.0f, 350.0f}});
    engine::Input::InjectPointer({3, PointerPhase::Move, {900.0f, 350.0f}});  // off the area: still dragged
    engine::Input::InjectPointer({3, PointerPhase::Up, {900.0f, 350.0f}});
    // Leaving the area brings an exit, but the drag stays with the pressed object. The release at
    // x = 900 lies outside 540 to 740, so an up arrives without a click.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"enter", "down", "drag", "exit", "drag", "up"}));
    EXPECT_FLOAT_EQ(recorder.drag.x, 260.0f);
    EXPECT_FLOAT_EQ(recorder.drag.y, -10.0f);

    recorder.events.clear();
    Tap({650.0f, 370.0f});
    // A release over the area adds the click after the up, and the lifted pointer then leaves with
    // an exit.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(UITest, ScriptsFindActiveObjectsByName) {
    engine::Canvas& canvas = MakeCanvas("Canvas", 0);
    GameObject& panel =
        UIBuilder::Object("Panel", canvas.GetTransform(), RectDef::At({100.0f, 50.0f}, {200.0f, 100.0f}));
    const auto center = UISystem::FindObjectCenter("Panel");
    ASSERT_TRUE(center.has_value());
    // The offset (100, 50) is taken from the screen centre with y upward, while the result counts
    // y downward: 640 + 100 = 740 and 360 - 50 = 310.
    EXPECT_FLOAT_EQ(center->x, 740.0f);
    EXPECT_FLOAT_EQ(center->y, 310.0f);
    panel.SetActive(false);
    EXPECT_FALSE(UISystem::FindObjectCenter("Panel").has_value());
    EXPECT_FALSE(UISystem::FindObjectCenter("Nothing").has_value());
}

TEST_F(UITest, LabelsRenderTheirGlyphsOnlyWhenTextOrSizeChange) {
    // The default font path is shared by the process, so it is looked up just when nothing has set
    // it yet.
    if (engine::Fonts::DefaultPath().empty())
        engine::Fonts::SetDefaultPath(engine::Fonts::FindDefault(TANKS_ASSET_DIR));
    ASSERT_TRUE(engine::InitRenderLibraries());
    engine::WindowDef def;
    def.headless = true;
    auto window = engine::Window::Create(def);
    engine::Canvas& canvas = MakeCanvas("Canvas", 0);
    engine::UIText& label = UIBuilder::Label("Label", canvas.GetTransform(), RectDef::At({0.0f, 0.0f}, {600.0f, 80.0f}),
                                             "Attack: <color=green>5</color>", 40.0f);
    for (int i = 0; i < 3; ++i) UISystem::Draw(window->Device(), window->Size());
    EXPECT_EQ(label.RenderCount(), 1);
    EXPECT_EQ(UISystem::LastDraw().drawCalls, 2);  // the plain run and the green one
    // Equal text must not count as a change, or a label that is set each frame would render its
    // glyphs each time.
    label.SetText("Attack: <color=green>5</color>");
    UISystem::Draw(window->Device(), window->Size());
    EXPECT_EQ(label.RenderCount(), 1);
    label.SetText("Attack: 6");
    UISystem::Draw(window->Device(), window->Size());
    EXPECT_EQ(label.RenderCount(), 2);
    // Each channel takes two hex digits with alpha last, so 80 becomes 128; a five-digit text is
    // refused.
    EXPECT_EQ(engine::UIText::ParseColor("#ff000080"), Color::FromBytes(255, 0, 0, 128));
    EXPECT_FALSE(engine::UIText::ParseColor("#12345").has_value());
}

TEST_F(UITest, AnAttachmentMovedIntoPlaceKeepsDrawingTheCanvases) {
    if (engine::Fonts::DefaultPath().empty())
        engine::Fonts::SetDefaultPath(engine::Fonts::FindDefault(TANKS_ASSET_DIR));
    ASSERT_TRUE(engine::InitRenderLibraries());
    engine::WindowDef def;
    def.headless = true;
    auto window = engine::Window::Create(def);
    engine::PhaseRegistration render = engine::RenderSystem::Attach(*window);
    engine::Canvas& canvas = MakeCanvas("Canvas", 0);
    UIBuilder::Panel("Panel", canvas.GetTransform(), RectDef::Fill(), Color::White());
    engine::UIAttachment held;
    // Move assignment has to carry the registration over. If drawing were tied to the temporary,
    // the frame below would count no canvas.
    held = UISystem::Attach();  // the temporary it came from ends here
    engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(UISystem::LastDraw().canvases, 1);
    engine::UIAttachment moved(std::move(held));
    // Resetting the emptied source must not cut off the attachment that took over from it.
    held.Reset();
    engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(UISystem::LastDraw().graphics, 1);
    // Both are let go while the window still exists, the UI first and then the rendering it draws
    // through.
    moved.Reset();
    render.Reset();
}

// The colour of one pixel of a headless window's frame, as 0xRRGGBB.
std::uint32_t FramePixel(engine::Window& window, int x, int y) {
    SDL_Surface* surface = window.Device()->Direct()->Surface();
    // The pitch counts bytes and can be larger than the pixels of a row, so the row is found in
    // bytes before it is read as 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
}

// What SDL's own blending leaves of these fills, one after another, over black.
std::uint32_t SdlBlended(std::initializer_list<Color> layers) {
    // One pixel is enough, as each fill covers the whole surface. ARGB8888 keeps red, green and
    // blue in the low 24 bits, the layout FramePixel returns.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Color& c : layers) {
        SDL_SetRenderDrawColor(renderer, engine::ColorByte(c.r), engine::ColorByte(c.g), engine::ColorByte(c.b),
                               engine::ColorByte(c.a));
        SDL_RenderFillRect(renderer, nullptr);
    }
    // SDL can queue render commands, so without the flush the pixel might be read before the fills
    // are carried out.
    SDL_RenderFlush(renderer);
    const std::uint32_t pixel = *static_cast<const std::uint32_t*>(surface->pixels) & 0xFFFFFFu;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return pixel;
}

TEST_F(UITest, StackedFullScreenLayersShowAsIfEachWereBlended) {
    ASSERT_TRUE(engine::InitRenderLibraries());
    engine::WindowDef def;
    def.headless = true;
    auto window = engine::Window::Create(def);
    engine::Canvas& canvas = MakeCanvas("Canvas", 0);
    const Color background = Color::FromBytes(30, 60, 44), dim{0.0f, 0.0f, 0.0f, 0.55f};
    const Color white = Color::White(), veil{0.9f, 0.5f, 0.1f, 0.3f};
    UIBuilder::Panel("Background", canvas.GetTransform(), RectDef::Fill(), background);
    UIBuilder::Panel("Backdrop", canvas.GetTransform(), RectDef::Fill(), dim);
    engine::Image& card = UIBuilder::Panel("Card", canvas.GetTransform(), RectDef::At({0, 0}, {100, 100}), white);
    engine::Image& top = UIBuilder::Panel("Veil", canvas.GetTransform(), RectDef::Fill(), veil);
    // Drawn twice: the second frame starts from the first one's pixels, which the opaque
    // background must hide.
    for (int frame = 0; frame < 2; ++frame) {
        window->Clear(Color::Black());
        UISystem::Draw(window->Device(), window->Size());
    }
    // The card covers 590 to 690 by 310 to 410, so (10, 10) shows just the full-screen layers. The
    // comparison is exact: however the stack is drawn, it must round as one blend after another
    // does.
    EXPECT_EQ(FramePixel(*window, 10, 10), SdlBlended({background, dim, veil}));
    // The opaque card hides the background and the dim layer, so they are left out of the expected
    // stack.
    EXPECT_EQ(FramePixel(*window, 640, 360), SdlBlended({white, veil}));  // the veil lies over the card
    // A layer that stops covering the screen, or a card gone, show in the next frame.
    card.GetGameObject().SetActive(false);
    top.SetColor(Color{0.9f, 0.5f, 0.1f, 0.0f});
    // No Clear comes before this draw, so the old card pixels vanish only if the background is
    // painted over them.
    UISystem::Draw(window->Device(), window->Size());
    EXPECT_EQ(FramePixel(*window, 640, 360), SdlBlended({background, dim}));
}

TEST_F(UITest, ImagesFillFromTheLeftAndAlphaZeroStillBlocks) {
    engine::Canvas& canvas = MakeCanvas("Canvas", 0);
    engine::Image& image =
        UIBuilder::Panel("Bar", canvas.GetTransform(), RectDef::At({0.0f, 0.0f}, {200.0f, 20.0f}), Color{1, 1, 1, 0});
    image.SetFillAmount(2.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    // Alpha and fill amount are both 0 here and the image is still hit, so blocking follows the
    // raycast flag and not what can be seen.
    EXPECT_EQ(UISystem::RaycastAt({640.0f, 360.0f}), &image.GetGameObject());
    image.SetRaycastTarget(false);
    EXPECT_EQ(UISystem::RaycastAt({640.0f, 360.0f}), nullptr);
}

TEST_F(UITest, BackgroundChangesReachListenersOncePerChange) {
    std::vector<bool> heard;
    engine::BackgroundSubscription subscription =
        engine::Application::AddBackgroundListener([&](bool background) { heard.push_back(background); });
    engine::Application::SetInBackground(true);
    engine::Application::SetInBackground(true);
    engine::Application::SetInBackground(false);
    subscription.Reset();
    // Comes after the listener was dropped, so it changes the state without being heard. The state
    // stays set until the next SetUp resets it.
    engine::Application::SetInBackground(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(engine::Application::IsInBackground());
}

TEST_F(UITest, SafeAreaIsTheWholeScreenUnlessSet) {
    EXPECT_EQ(engine::Screen::SafeArea(), (engine::ScreenArea{0.0f, 0.0f, 1280.0f, 720.0f}));
    // Outlasts this test unless cleared, which SetUp does before the next one in the fixture.
    engine::Screen::SetSafeAreaForTests(engine::ScreenArea{40.0f, 0.0f, 1200.0f, 720.0f});
    EXPECT_EQ(engine::Screen::SafeArea().x, 40.0f);
    EXPECT_EQ(engine::Screen::Orientation(), engine::ScreenOrientation::Landscape);
}

}  // namespace
