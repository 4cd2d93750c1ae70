/*
 * Drives keyboard and pointer input with SDL events and checks the state that results. Most tests
 * push into SDL's real queue and call Input::Poll, which stands for one frame: pressed, released
 * and pointer-event records last until the next Poll, while held keys and active pointers carry
 * over. Other calls hand events over directly through HandleEvent or InjectPointer. The fixture
 * empties the queue and fixes the target at 1280 by 720, so finger positions have known results.
 */
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/render/RenderSystem.h"
#include "support/ProcessState.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// SDL's dummy video driver: real event queue, no display.
class InputTest : public testsupport::ProcessTest {
protected:
    static void SetUpTestSuite() {
        // The last argument, 0, keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    // SDL counts subsystem starts, so this gives back just the one made above.
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

    void SetUp() override {
        ProcessTest::SetUp();
        // Pumping first moves pending system events into the queue, so the flush removes those as
        // well. Otherwise they would show up in the test's first Poll.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        RenderSystem::SetTargetSize({1280, 720});
    }

    static void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = key;
        // SDL_PushEvent answers 1 when queued, 0 when filtered out and a negative number on error,
        // so the test insists on 1.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Motion and button events use different members of the SDL_Event union, hence the two
    // branches. Passing SDL_TOUCH_MOUSEID as "which" marks a mouse event that SDL derives from a
    // touch.
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
};

TEST_F(InputTest, KeysAreHeldFromDownToUpAndPressedOrReleasedForOneFrame) {
    struct Frame {
        std::vector<std::pair<Uint32, SDL_Keycode>> events;
        bool held, pressed, released;
    };
    // The rows are consecutive frames, each starting from the state the row before left behind, so
    // their order matters.
    const Frame frames[] = {
        {{{SDL_KEYDOWN, SDLK_a}}, true, true, false},
        {{}, true, false, false},  // still held, pressed only once
        {{{SDL_KEYUP, SDLK_a}}, false, false, true},
        {{}, false, false, false},
        {{{SDL_KEYDOWN, SDLK_a}, {SDL_KEYUP, SDLK_a}}, false, true, true},  // a tap within one frame
        {{{SDL_KEYUP, SDLK_a}}, false, false, false},                       // an unpaired up changes nothing
    };
    int index = 0;
    for (const Frame& frame : frames) {
        for (const auto& [type, key] : frame.events) PushKey(type, key);
        Input::Poll();
        EXPECT_EQ(Keyboard::IsHeld(Key::A), frame.held) << "frame " << index;
        EXPECT_EQ(Keyboard::WasPressed(Key::A), frame.pressed) << "frame " << index;
        EXPECT_EQ(Keyboard::WasReleased(Key::A), frame.released) << "frame " << index;
        ++index;
    }
}

TEST_F(InputTest, EveryGameKeyMapsAndRepeatsOrFocusLossBehave) {
    const std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_a, Key::A},   {SDLK_d, Key::D},       {SDLK_w, Key::W},
        {SDLK_s, Key::S},   {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down}, {SDLK_SPACE, Key::Space},
    };
    for (const auto& [code, key] : keys) PushKey(SDL_KEYDOWN, code);
    PushKey(SDL_KEYDOWN, SDLK_q);  // not a game key: ignored
    Input::Poll();
    for (const auto& [code, key] : keys) EXPECT_TRUE(Keyboard::IsHeld(key)) << static_cast<int>(key);

    // Space is still held from the previous Poll; the 1 sets SDL's repeat flag.
    PushKey(SDL_KEYDOWN, SDLK_SPACE, 1);  // auto-repeat is not a new press
    Input::Poll();
    EXPECT_TRUE(Keyboard::IsHeld(Key::Space));
    EXPECT_FALSE(Keyboard::WasPressed(Key::Space));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    // Once focus is lost, the key-up events may go to another window, so each held key is released
    // here and reported as released for this frame.
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    Input::Poll();
    for (const auto& [code, key] : keys) {
        EXPECT_FALSE(Keyboard::IsHeld(key));
        EXPECT_TRUE(Keyboard::WasReleased(key));
    }
}

TEST_F(InputTest, MouseCountsAsATouchAndFingersAreScaledToTheTarget) {
    std::vector<PointerEvent> heard;
    // The listener writes to "heard", which is declared first and so is destroyed after the
    // subscription.
    PointerSubscription subscription = Input::AddPointerListener([&](const PointerEvent& e) { heard.push_back(e); });
    PushMouse(SDL_MOUSEMOTION, 5, 5);  // no button down: no pointer event
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    PushMouse(SDL_MOUSEMOTION, 110, 190);
    PushMouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // a touch's mouse copy: ignored
    Input::Poll();
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    EXPECT_EQ(Input::PointerEvents()[0].phase, PointerPhase::Down);
    // The mouse has pointer id 0 and a finger has its SDL id plus one, as finger 7 becoming 8
    // below shows, so finger 0 cannot clash with the mouse.
    EXPECT_EQ(Input::PointerEvents()[0].pointerId, 0);
    EXPECT_EQ(Input::PointerEvents()[1].position, (Vector2{110.0f, 190.0f}));
    ASSERT_EQ(Input::ActivePointers().size(), 1u);
    EXPECT_EQ(Input::ActivePointers()[0].position, (Vector2{110.0f, 190.0f}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.5 of 1280 is 640 and 0.25 of 720 is
    // 180.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    PushMouse(SDL_MOUSEBUTTONUP, 110, 190);
    Input::Poll();
    ASSERT_EQ(Input::PointerEvents().size(), 2u);  // last frame's events are gone
    EXPECT_EQ(Input::PointerEvents()[0].pointerId, 8);
    EXPECT_EQ(Input::PointerEvents()[0].position, (Vector2{640.0f, 180.0f}));
    EXPECT_EQ(Input::PointerEvents()[1].phase, PointerPhase::Up);
    ASSERT_EQ(Input::ActivePointers().size(), 1u);
    EXPECT_EQ(Input::ActivePointers()[0].pointerId, 8);
    // Two events from each Poll; the unpressed motion and the touch's mouse copy did not reach the
    // listener.
    EXPECT_EQ(heard.size(), 4u);

    subscription.Reset();
    // The injected event still removes pointer 8 from the active ones, but the dropped listener no
    // longer hears it.
    Input::InjectPointer({8, PointerPhase::Up, {0.0f, 0.0f}});
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_TRUE(Input::ActivePointers().empty());
}

TEST_F(InputTest, WithMultiTouchOffASecondFingerIsIgnoredUntilTheFirstIsUp) {
    // Calls HandleEvent directly, so each event takes effect at once without a Poll.
    auto finger = [](Uint32 type, SDL_FingerID id) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = 0.5f;
        event.tfinger.y = 0.5f;
        Input::HandleEvent(event);
    };
    EXPECT_TRUE(Input::MultiTouchEnabled());
    Input::SetMultiTouchEnabled(false);
    finger(SDL_FINGERDOWN, 1);
    finger(SDL_FINGERDOWN, 2);
    finger(SDL_FINGERMOTION, 2);
    ASSERT_EQ(Input::ActivePointers().size(), 1u);
    // Finger 1 has pointer id 2; the down and motion of finger 2 left no trace.
    EXPECT_EQ(Input::ActivePointers()[0].pointerId, 2);
    // The up of the ignored finger must not end the first one's touch.
    finger(SDL_FINGERUP, 2);
    finger(SDL_FINGERUP, 1);
    EXPECT_TRUE(Input::ActivePointers().empty());
    // No finger is down now, so the one ignored before is accepted as the first and gets id 3.
    finger(SDL_FINGERDOWN, 2);
    ASSERT_EQ(Input::ActivePointers().size(), 1u);
    EXPECT_EQ(Input::ActivePointers()[0].pointerId, 3);

    // Switching back on keeps the finger that is already down and lets another join it.
    Input::SetMultiTouchEnabled(true);
    finger(SDL_FINGERDOWN, 4);
    EXPECT_EQ(Input::ActivePointers().size(), 2u);
}

TEST_F(InputTest, QuitEventIsRemembered) {
    EXPECT_FALSE(Input::QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Input::Poll();
    EXPECT_TRUE(Input::QuitRequested());
}

}  // namespace
}  // namespace engine
