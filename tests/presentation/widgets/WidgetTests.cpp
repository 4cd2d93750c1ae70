/*
 * Checks the on-screen joystick, translucent art panels, the safe-area layer and the halving of
 * particle colours. The joystick tests feed drag positions computed from an angle and a distance,
 * then compare the direction, the handle and the values reported to an observer. The panel test
 * draws into a headless window and reads a pixel back, while the safe-area tests change the
 * process-wide screen settings and let a frame apply them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "../PresentationFixture.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Console.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SoftwareTarget.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UISystem.h"
#include "presentation/UiArt.h"
#include "presentation/widgets/JoystickView.h"
#include "presentation/widgets/ParticleAlphaBlend.h"
#include "presentation/widgets/SafeAreaLayer.h"

namespace {

using engine::RectDef;
using engine::UIBuilder;
using engine::Vector2;
using Orvane::JoystickAxis;
using Orvane::JoystickType;
using Orvane::JoystickView;
using presentation_testing::PresentationFixture;

// A joystick of radius 100 canvas units whose background sits at the screen centre (640, 360)
// on a canvas of scale 1.
class JoystickTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        engine::GameObject& area =
            UIBuilder::Panel("Joystick", canvas->GetTransform(), RectDef::Fill(), engine::Color{1, 1, 1, 0})
                .GetGameObject();
        background = UIBuilder::Object("Background", area.GetTransform(), RectDef::At({0, 0}, {200, 200}))
                         .GetComponent<engine::RectTransform>();
        handle = UIBuilder::Object("Handle", background->GetTransform(), RectDef::At({0, 0}, {60, 60}))
                     .GetComponent<engine::RectTransform>();
        handle->SetAnchoredPosition({30, 30});  // the set-up centres it again
        // Built inactive, as a template copy is, so the set-up runs once everything is wired.
        area.SetActive(false);
        joystick = &area.AddComponent<JoystickView>();
        joystick->SetBackground(*background);
        joystick->SetHandle(*handle);
        area.SetActive(true);
        // The handle is kept in a member so that the subscription outlasts SetUp and collects
        // reports for the whole test.
        observer = joystick->AddObserver(Orvane::JoystickObserver{[this](Vector2 d) { reported.push_back(d); }});
    }

    // A drag at the given direction (degrees right of straight up) and magnitude, in radii.
    void DragAt(float degrees, float magnitude) {
        // Zero degrees points up, so sine gives x and cosine gives y, and y is subtracted because
        // screen y grows downwards. For example, 90 degrees at 0.5 lands on (690, 360).
        const float radians = degrees * 3.14159265f / 180.0f;
        const Vector2 at{640.0f + std::sin(radians) * magnitude * 100.0f,
                         360.0f - std::cos(radians) * magnitude * 100.0f};
        joystick->OnDrag({0, at, at, {0, 0}});
    }

    engine::RectTransform* background = nullptr;
    engine::RectTransform* handle = nullptr;
    JoystickView* joystick = nullptr;
    Orvane::ObserverHandlePtr observer;
    std::vector<Vector2> reported;
};

TEST_F(JoystickTest, DeadZoneUnitCircleAndHandleRange) {
    EXPECT_EQ(joystick->Validate(), "");
    EXPECT_EQ(handle->AnchoredPosition(), (Vector2{0, 0}));
    joystick->SetDeadZone(-0.2f);  // stored as its absolute value
    joystick->SetHandleRange(0.5f);
    // 0.15 lies inside the dead zone of 0.2 and reads as zero. Beyond the zone the value is passed
    // on unscaled: 0.5 stays 0.5 and is not stretched over the remaining range.
    DragAt(90.0f, 0.15f);
    EXPECT_EQ(joystick->Direction(), (Vector2{0, 0}));
    DragAt(90.0f, 0.5f);
    EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-4f);
    // The direction is cut to length 1 before the handle is placed, so the handle stops at 1 x 0.5
    // x 100 = 50 units.
    DragAt(90.0f, 2.5f);
    EXPECT_NEAR(joystick->Direction().x, 1.0f, 1e-4f);
    EXPECT_NEAR(handle->AnchoredPosition().x, 50.0f, 1e-3f);  // range 0.5 of the radius
    joystick->OnPointerUp({});
    EXPECT_EQ(reported.back(), (Vector2{0, 0}));
    // Three drags and one release: the drag inside the dead zone and the release are both
    // reported, each as zero.
    EXPECT_EQ(reported.size(), 4u);
}

TEST_F(JoystickTest, BothSnapsReadEightDirections) {
    joystick->SetSnapX(true);
    joystick->SetSnapY(true);
    const struct {
        float degrees;
        Vector2 expected;
    } cases[] = {{30.0f, {1, 1}}, {80.0f, {1, 0}}, {10.0f, {0, 1}}, {180.0f, {0, -1}}, {-135.0f, {-1, -1}}};
    // With both snaps on, the angle decides and the distance of 0.8 does not show in the result.
    // At 30 degrees both components read 1, while at 10 degrees the small sideways part is
    // dropped.
    for (const auto& c : cases) {
        DragAt(c.degrees, 0.8f);
        EXPECT_EQ(joystick->Direction(), c.expected) << c.degrees;
    }
    joystick->OnDrag({0, {640.0f, 360.0f}, {640.0f, 360.0f}, {0, 0}});  // the exact centre
    EXPECT_EQ(joystick->Direction(), (Vector2{0, 0}));
    joystick->SetAxis(JoystickAxis::Horizontal);
    // The same 10 degree drag read (0, 1) above. With only the horizontal axis left, its x of
    // about 0.8 x 0.17 = 0.14 is enough to snap to 1.
    DragAt(10.0f, 0.8f);
    EXPECT_EQ(joystick->Direction(), (Vector2{1, 0}));
}

TEST_F(JoystickTest, ADynamicJoystickFollowsTheFingerBeyondTheThreshold) {
    joystick->SetType(JoystickType::Dynamic);
    // The finger is 1.5 radii out, so the background moves by the half radius beyond the first
    // one, 0.5 x 100 = 50 units. Releasing puts it back where it started.
    DragAt(90.0f, 1.5f);
    EXPECT_NEAR(background->AnchoredPosition().x, 50.0f, 1e-3f);  // half a radius
    joystick->OnPointerUp({});
    EXPECT_EQ(background->AnchoredPosition(), (Vector2{0, 0}));
}

// The joystick's base is art tinted translucent: the tint's alpha must show on screen.
TEST_F(PresentationFixture, TranslucentArtPanelsDrawTranslucent) {
    Orvane::UiArt::Load(TANKS_ASSET_DIR);
    ASSERT_NE(Orvane::UiArt::Find("joystick_base"), nullptr);
    ASSERT_TRUE(engine::InitRenderLibraries());
    engine::WindowDef def;
    def.headless = true;
    auto window = engine::Window::Create(def);
    engine::Image& base = Orvane::UiArt::Panel("Background", canvas->GetTransform(), RectDef::At({0, 0}, {240, 240}),
                                               "joystick_base", engine::Color{1, 1, 1, 0.25f});
    EXPECT_FLOAT_EQ(base.GetColor().a, 0.25f);
    // The brightest channel at a point of the ring, over black.
    auto brightness = [&] {
        // Each measurement starts from black, so the first drawing cannot add to the second and
        // the brightness read is the art's own times its alpha.
        window->Clear(engine::Color::Black());
        engine::UISystem::Draw(window->Device(), window->Size());
        SDL_Surface* frame = window->Device()->Direct()->Surface();
        // The pitch is in bytes, so the row is found through a byte pointer before it is read as
        // 32-bit pixels. The panel is 240 wide and centred at 640, so column 528 lies 8 pixels
        // inside its left edge.
        const auto* row = static_cast<const std::uint8_t*>(frame->pixels) + 360 * frame->pitch;
        const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[640 - 112];
        return static_cast<int>(std::max({(pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu}));
    };
    const int faded = brightness();
    base.SetColor(engine::Color::White());
    const int opaque = brightness();
    // Guards the comparison below: had the sample missed the ring, both readings would be 0 and
    // the quarter check would pass for nothing.
    ASSERT_GT(opaque, 100);
    // An alpha of 0.25 over black leaves a quarter of the opaque brightness; the tolerance of 2
    // absorbs rounding.
    EXPECT_NEAR(faded, opaque / 4, 2);
}

TEST(WidgetsValidation, JoystickConfigurationFaultsAreNamed) {
    // This test has no fixture, so it clears the scene itself before it starts and again at the
    // end.
    engine::SceneManager::ResetForTests();
    engine::GameObject& root = engine::GameObject::Create("Joystick");
    engine::ConsoleCapture console;
    // The object is active, so the joystick's set-up runs inside AddComponent. The console capture
    // must therefore already be in place.
    auto& joystick = root.AddComponent<JoystickView>();
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "The Joystick is not placed inside a canvas"));
    auto& stray = engine::GameObject::Create("Stray").AddComponent<engine::RectTransform>();
    joystick.SetBackground(stray);
    EXPECT_EQ(joystick.Validate(), "Background must be children of this");
    engine::SceneManager::ResetForTests();
}

class SafeAreaTest : public PresentationFixture {};

TEST_F(SafeAreaTest, MirroredAndNonConformingLayers) {
    engine::RenderSystem::SetTargetSize({2400, 1080});
    engine::Screen::SetSafeAreaForTests(engine::ScreenArea{0.0f, 40.0f, 2300.0f, 1000.0f});
    engine::GameObject& object = UIBuilder::Object("Safe", canvas->GetTransform(), RectDef::Fill());
    auto& layer = object.AddComponent<Orvane::SafeAreaLayer>();
    // The safe area leaves 0 units free on the left and 100 on the right. Mirroring applies the
    // larger inset to both sides, giving x = 100 and a width of 2400 - 200 = 2200. With the
    // vertical part switched off, the 40 unit inset is ignored and the anchors span 0 to 1.
    layer.SetMirrorEnabled(true);
    layer.SetConformY(false);
    engine::RenderSystem::SetTargetSize({2400, 1081});  // a change the next frame applies
    engine::ConsoleCapture console;
    layer.SetLogEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(layer.AppliedSafeArea().x, 100.0f);
    EXPECT_FLOAT_EQ(layer.AppliedSafeArea().width, 2200.0f);
    auto* rect = object.GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->AnchorMin().x, 100.0f / 2400.0f, 1e-6f);
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 1.0f);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "New safe area applied to Safe: x=100, y=0, w=2200"));
    // The override is process-wide and would otherwise reach later tests.
    engine::Screen::SetSafeAreaForTests(std::nullopt);
}

TEST_F(SafeAreaTest, WithoutARectangleTheObjectIsDestroyed) {
    engine::ConsoleCapture console;
    engine::GameObject& object = engine::GameObject::Create("Plain");
    // The reference is taken while the object still exists, because the plain C++ reference must
    // not be used once the frame has destroyed it.
    const engine::Ref<engine::GameObject> ref(object);
    object.AddComponent<Orvane::SafeAreaLayer>();
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Cannot apply safe area - no RectTransform found on Plain"));
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST(ParticleAlphaBlend, HalvesColoursAndRefusesOtherModes) {
    engine::ParticleColor gradient;
    gradient.mode = engine::ParticleColorMode::Gradient;
    gradient.gradientMin.colorKeys = {{{1.0f, 0.5f, 0.2f, 1.0f}, 0.0f}, {{0.4f, 0.4f, 0.4f, 1.0f}, 1.0f}};
    gradient.gradientMin.alphaKeys = {{0.7f, 0.0f}};
    // Halves red, green and blue in each key and leaves alpha alone, so 1.0 becomes 0.5 and 0.4
    // becomes 0.2 while the alpha key stays at 0.7. A single colour follows the same rule; a pair
    // of gradients is refused with an exception.
    const auto halved = Orvane::ParticleAlphaBlend::Halve(gradient);
    EXPECT_FLOAT_EQ(halved.gradientMin.colorKeys[0].color.r, 0.5f);
    EXPECT_FLOAT_EQ(halved.gradientMin.colorKeys[1].color.g, 0.2f);
    EXPECT_FLOAT_EQ(halved.gradientMin.alphaKeys[0].alpha, 0.7f);
    const auto single = Orvane::ParticleAlphaBlend::Halve(engine::ParticleColor::Single({0.8f, 0.6f, 0.4f, 0.9f}));
    EXPECT_EQ(single.colorMin, (engine::Color{0.4f, 0.3f, 0.2f, 0.9f}));
    engine::ParticleColor two;
    two.mode = engine::ParticleColorMode::TwoGradients;
    EXPECT_THROW((void)Orvane::ParticleAlphaBlend::Halve(two), std::out_of_range);
}

}  // namespace
