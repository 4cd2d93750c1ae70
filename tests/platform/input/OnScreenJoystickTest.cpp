#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A variant the way the game's joysticks extend the base: it records the hooks and, like a
// dynamic joystick, drags its background along past a move threshold of 1.
class FollowingJoystick : public OnScreenJoystick {
public:
    std::vector<std::string> hooks;
    float lastMagnitude = -1.0f;

protected:
    void Start() override { hooks.push_back("Start"); }
    void OnPointerDown(const PointerEvent& event) override {
        hooks.push_back("Down");
        OnScreenJoystick::OnPointerDown(event);
    }
    void OnPointerUp(const PointerEvent& event) override {
        hooks.push_back("Up");
        OnScreenJoystick::OnPointerUp(event);
    }
    void HandleInput(float magnitude, Vector2 normalised, Vector2 radius, const Camera* camera) override {
        lastMagnitude = magnitude;
        if (magnitude > 1.0f) {
            Background().anchoredPosition +=
                Vector2{normalised.x * (magnitude - 1.0f) * radius.x, normalised.y * (magnitude - 1.0f) * radius.y};
        }
        OnScreenJoystick::HandleInput(magnitude, normalised, radius, camera);
    }
};

class OnScreenJoystickTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        _joystick = &GameObject::Create("joystick").AddComponent<FollowingJoystick>();
        // Area: the screen's 400 x 400 top-left square; background centre 100 px in from its
        // bottom-left corner (screen (100, 300)), radius 100 px.
        _joystick->SetArea({0.0f, 0.0f, 400.0f, 400.0f});
        _joystick->Background() = {{100.0f, 100.0f}, {200.0f, 200.0f}};
        _joystick->SetDeadZone(-0.2f);  // stored as its absolute value
        _joystick->SetHandleRange(0.5f);
    }

    static void Touch(PointerPhase phase, float x, float y, std::int64_t id = 1) {
        Input::InjectPointer({id, phase, {x, y}});
    }

    FollowingJoystick* _joystick = nullptr;
};

TEST_F(OnScreenJoystickTest, DragGivesADirectionWithDeadZoneAndUnitClamp) {
    struct Case {
        Vector2 screen;
        Vector2 direction;
        Vector2 handle;
    };
    const Case cases[] = {
        {{100.0f, 300.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},     // on the centre
        {{115.0f, 300.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},     // 0.15: inside the dead zone of 0.2
        {{150.0f, 300.0f}, {0.5f, 0.0f}, {25.0f, 0.0f}},    // raw value; handle at half range
        {{100.0f, 250.0f}, {0.0f, 0.5f}, {0.0f, 25.0f}},    // screen up is joystick up
        {{-40.0f, 300.0f}, {-1.0f, 0.0f}, {-50.0f, 0.0f}},  // 1.4: clamped to the unit circle
    };
    Touch(PointerPhase::Down, 100.0f, 300.0f);
    for (const Case& c : cases) {
        // Re-centre the background the variant may have dragged along.
        _joystick->Background().anchoredPosition = {100.0f, 100.0f};
        Touch(PointerPhase::Move, c.screen.x, c.screen.y);
        EXPECT_NEAR(_joystick->Direction().x, c.direction.x, 1e-5f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(_joystick->Direction().y, c.direction.y, 1e-5f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(_joystick->Handle().anchoredPosition.x, c.handle.x, 1e-4f);
        EXPECT_NEAR(_joystick->Handle().anchoredPosition.y, c.handle.y, 1e-4f);
    }
    EXPECT_TRUE(_joystick->IsPressed());
    Touch(PointerPhase::Up, 0.0f, 0.0f);
    EXPECT_EQ(_joystick->Direction(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(_joystick->Handle().anchoredPosition, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(_joystick->hooks, (std::vector<std::string>{"Start", "Down", "Up"}));
}

TEST_F(OnScreenJoystickTest, OnlyAPressInsideTheAreaTakesThePointerAndOnlyThatOneSteers) {
    Touch(PointerPhase::Down, 500.0f, 300.0f, 1);  // outside the area
    Touch(PointerPhase::Move, 150.0f, 300.0f, 1);
    EXPECT_FALSE(_joystick->IsPressed());
    EXPECT_EQ(_joystick->Direction(), (Vector2{0.0f, 0.0f}));

    Touch(PointerPhase::Down, 150.0f, 300.0f, 2);
    Touch(PointerPhase::Down, 100.0f, 200.0f, 3);  // a second finger inside: ignored
    Touch(PointerPhase::Move, 100.0f, 200.0f, 3);
    Touch(PointerPhase::Up, 100.0f, 200.0f, 3);
    EXPECT_TRUE(_joystick->IsPressed());
    EXPECT_NEAR(_joystick->Direction().x, 0.5f, 1e-5f);
    EXPECT_NEAR(_joystick->Direction().y, 0.0f, 1e-5f);
}

TEST_F(OnScreenJoystickTest, VariantHooksSeeTheRawMagnitudeAndCanMoveTheBackground) {
    Touch(PointerPhase::Down, 100.0f, 300.0f);
    Touch(PointerPhase::Move, 250.0f, 300.0f);  // magnitude 1.5 beyond the threshold of 1
    EXPECT_FLOAT_EQ(_joystick->lastMagnitude, 1.5f);
    EXPECT_FLOAT_EQ(_joystick->Background().anchoredPosition.x, 150.0f);  // half a radius along
    EXPECT_EQ(_joystick->ScreenPointToAnchoredPosition({250.0f, 300.0f}), (Vector2{250.0f, 100.0f}));
    _joystick->SetAxes(JoystickAxes::Vertical);
    Touch(PointerPhase::Move, 150.0f, 250.0f);
    EXPECT_FLOAT_EQ(_joystick->Direction().x, 0.0f);
}

TEST_F(OnScreenJoystickTest, DisablingMidDragLetsGoAndADisabledJoystickIgnoresTouches) {
    Touch(PointerPhase::Down, 150.0f, 300.0f);
    _joystick->SetEnabled(false);
    EXPECT_FALSE(_joystick->IsPressed());
    EXPECT_EQ(_joystick->Direction(), (Vector2{0.0f, 0.0f}));
    Touch(PointerPhase::Down, 150.0f, 300.0f, 4);
    EXPECT_FALSE(_joystick->IsPressed());
    _joystick->SetEnabled(true);
    Touch(PointerPhase::Down, 150.0f, 300.0f, 5);
    EXPECT_TRUE(_joystick->IsPressed());
}

}  // namespace
}  // namespace engine
