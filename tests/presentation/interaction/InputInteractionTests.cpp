/*
 * Feeds switched detectors, a fake joystick and pointer events into the input interactions and
 * checks which updates they announce. A detector or joystick only holds a state; ProcessUpdate
 * reads it, updates Value and may notify observers, so the tests change the input first and then
 * run an update. Recorder counts those notifications and keeps the last value, which separates
 * what is announced from what Value returns. The tests also check what Dispose releases, which
 * differs between interactions.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "core/observers/ObserverManager.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventTrigger.h"
#include "presentation/interaction/DirectionInteractions.h"
#include "presentation/interaction/EventDetector.h"
#include "presentation/interaction/InputExtensions.h"
#include "presentation/interaction/KeyDetector.h"
#include "presentation/widgets/IJoystick.h"
#include "support/ProcessState.h"

namespace {

using engine::Vector2;
using Orvane::InputExtensions;
using Orvane::InputInteractionObserver;

// A detector the test switches by hand; counts its disposals.
class ManualDetector final : public Orvane::IInputDetector {
public:
    bool triggered = false;
    int disposed = 0;
    [[nodiscard]] bool IsTriggered() const override { return triggered; }
    void Dispose() override { ++disposed; }
};

// Move is the one source of change. The settings answer with fixed values and their setters do
// nothing, since the interactions under test need just the direction.
class FakeJoystick final : public Orvane::IJoystick, public Orvane::ObserverManager<Orvane::JoystickObserver> {
public:
    void Move(Vector2 direction) {
        // Stored before the dispatch, so an observer that reads Direction() in its callback
        // already sees the new value.
        _direction = direction;
        DispatchEvent([&](const Orvane::JoystickObserver& o) {
            // An observer may leave the handler unset, and calling an empty std::function throws.
            if (o.OnDirectionChanged) o.OnDirectionChanged(direction);
        });
    }
    [[nodiscard]] Orvane::JoystickType Type() const override { return Orvane::JoystickType::Fixed; }
    void SetType(Orvane::JoystickType) override {}
    [[nodiscard]] Orvane::JoystickAxis Axis() const override { return Orvane::JoystickAxis::Both; }
    void SetAxis(Orvane::JoystickAxis) override {}
    [[nodiscard]] float HandleRange() const override { return 1.0f; }
    void SetHandleRange(float) override {}
    [[nodiscard]] float DeadZone() const override { return 0.0f; }
    void SetDeadZone(float) override {}
    [[nodiscard]] float MoveThreshold() const override { return 1.0f; }
    void SetMoveThreshold(float) override {}
    [[nodiscard]] bool SnapX() const override { return false; }
    void SetSnapX(bool) override {}
    [[nodiscard]] bool SnapY() const override { return false; }
    void SetSnapY(bool) override {}
    [[nodiscard]] Vector2 Direction() const override { return _direction; }

private:
    Vector2 _direction{};
};

// Counts performed events of an interaction and keeps the last value.
template <class T>
struct Recorder {
    int count = 0;
    T last{};
    Orvane::ObserverHandlePtr handle;
    // The callback holds this, so a Recorder must stay where it was built; a copy would not be the
    // one that counts.
    explicit Recorder(Orvane::IInputInteraction<T>& interaction) {
        handle = interaction.AddObserver(InputInteractionObserver<T>{[this](const T& value) {
            ++count;
            last = value;
        }});
    }
};

class InputInteractionTest : public testsupport::ProcessTest {};

TEST_F(InputInteractionTest, APressFiresOnceWhileHeldAndAgainAfterARelease) {
    auto detector = std::make_shared<ManualDetector>();
    auto press = InputExtensions::WhenPressed(detector);
    Recorder<bool> recorder(*press);

    detector->triggered = true;
    // The detector stays triggered for three updates, but only the change from released to pressed
    // is announced.
    for (int i = 0; i < 3; ++i) press->ProcessUpdate(0.1f);
    EXPECT_EQ(recorder.count, 1);
    EXPECT_TRUE(press->Value());

    detector->triggered = false;
    // The release has to be seen by an update, or the next press would look like the old one still
    // held. It sends no event itself: the count goes from 1 straight to 2.
    press->ProcessUpdate(0.1f);
    EXPECT_FALSE(press->Value());
    detector->triggered = true;
    press->ProcessUpdate(0.1f);
    EXPECT_EQ(recorder.count, 2);

    press->Dispose();
    // The press passes Dispose on to the detector it was given.
    EXPECT_EQ(detector->disposed, 1);
}

TEST_F(InputInteractionTest, AHoldFiresWhenItsDurationIsReachedAndReArmsOnRelease) {
    auto detector = std::make_shared<ManualDetector>();
    auto hold = InputExtensions::WhenHeld(detector, 0.5f);
    Recorder<bool> recorder(*hold);

    detector->triggered = true;
    hold->ProcessUpdate(0.2f);
    // 0.2 + 0.2 = 0.4 is still short of 0.5.
    hold->ProcessUpdate(0.2f);
    EXPECT_EQ(recorder.count, 0);
    EXPECT_FALSE(hold->Value());
    hold->ProcessUpdate(0.2f);  // 0.6 s
    EXPECT_EQ(recorder.count, 1);
    EXPECT_TRUE(hold->Value());
    // Holding on does not fire again; a release is needed first.
    hold->ProcessUpdate(0.2f);
    EXPECT_EQ(recorder.count, 1);

    detector->triggered = false;  // a break starts the count again
    hold->ProcessUpdate(0.2f);
    EXPECT_FALSE(hold->Value());
    detector->triggered = true;
    // Time from the earlier hold must not carry over: 0.4 alone does not fire, and the next 0.1
    // reaches 0.5, which is enough.
    hold->ProcessUpdate(0.4f);
    EXPECT_EQ(recorder.count, 1);
    hold->ProcessUpdate(0.1f);
    EXPECT_EQ(recorder.count, 2);
}

TEST_F(InputInteractionTest, DirectionsAddUpAndOnlyChangesToANonZeroValueAreAnnounced) {
    // Two maps over the same detectors: this one keeps the concrete type the test switches, the
    // other has the interface type the constructor takes.
    std::map<Orvane::MoveDirection, std::shared_ptr<ManualDetector>> keys;
    std::map<Orvane::MoveDirection, std::shared_ptr<Orvane::IInputDetector>> detectors;
    for (auto d : {Orvane::MoveDirection::Left, Orvane::MoveDirection::Right, Orvane::MoveDirection::Up,
                   Orvane::MoveDirection::Down}) {
        keys[d] = std::make_shared<ManualDetector>();
        detectors[d] = keys[d];
    }
    Orvane::DirectionInteraction direction(detectors);
    Recorder<Vector2> recorder(direction);

    keys[Orvane::MoveDirection::Up]->triggered = true;
    keys[Orvane::MoveDirection::Right]->triggered = true;
    // Both keys are down before the first update, so the value goes straight to (1, 1). The second
    // update finds no change and stays silent.
    direction.ProcessUpdate(0.1f);
    direction.ProcessUpdate(0.1f);
    EXPECT_EQ(direction.Value(), (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(recorder.count, 1);

    // From (1, 1) to (0, 1) is a change to a value that is not zero, so it is announced.
    keys[Orvane::MoveDirection::Right]->triggered = false;
    direction.ProcessUpdate(0.1f);
    EXPECT_EQ(recorder.last, (Vector2{0.0f, 1.0f}));
    EXPECT_EQ(recorder.count, 2);

    keys[Orvane::MoveDirection::Up]->triggered = false;
    // Coming to rest updates Value but sends no event.
    direction.ProcessUpdate(0.1f);
    EXPECT_EQ(direction.Value(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(recorder.count, 2);

    keys[Orvane::MoveDirection::Left]->triggered = true;  // opposites cancel: still at rest
    keys[Orvane::MoveDirection::Right]->triggered = true;
    direction.ProcessUpdate(0.1f);
    EXPECT_EQ(recorder.count, 2);

    direction.Dispose();  // the detectors are not its own
    EXPECT_EQ(keys[Orvane::MoveDirection::Up]->disposed, 0);
}

TEST_F(InputInteractionTest, TheNormalizerKeepsTheDominantAxisButAnnouncesTheWrappedValue) {
    FakeJoystick joystick;
    auto inner = std::make_shared<Orvane::JoystickDirectionInteraction>(joystick);
    Orvane::DirectionInteractionNormalizer normalizer(inner);
    Recorder<Vector2> recorder(normalizer);

    const struct {
        // With (0.6, -0.8) the y axis is larger and stays, with (-0.9, 0.2) it is x. The tie (0.5,
        // 0.5) keeps y.
        Vector2 in, out;
    } rows[] = {{{0.6f, -0.8f}, {0.0f, -0.8f}}, {{0.5f, 0.5f}, {0.0f, 0.5f}}, {{-0.9f, 0.2f}, {-0.9f, 0.0f}}};
    int expected = 0;
    for (const auto& row : rows) {
        joystick.Move(row.in);
        normalizer.ProcessUpdate(0.1f);
        EXPECT_EQ(normalizer.Value(), row.out);
        EXPECT_EQ(recorder.count, ++expected);
        // The event carries the joystick's raw direction, unlike Value, which has one axis set to
        // zero.
        EXPECT_EQ(recorder.last, row.in);
    }

    normalizer.Dispose();  // the joystick registration ends with the wrapped interaction
    joystick.Move({1.0f, 0.0f});
    normalizer.ProcessUpdate(0.1f);
    EXPECT_EQ(recorder.count, expected);
}

TEST_F(InputInteractionTest, DetectorsFollowTheirTriggerUntilDisposed) {
    auto& object = engine::GameObject::Create("Control");
    auto& trigger = object.AddComponent<engine::EventTrigger>();
    Orvane::TouchDetector touch(trigger);
    Orvane::HoverDetector hover(trigger);
    // Each of the two detectors adds two entries: down and up for touch, enter and exit for hover.
    EXPECT_EQ(trigger.EntryCount(), 4u);

    engine::PointerEventData event;
    trigger.OnPointerEnter(event);
    EXPECT_TRUE(hover.IsTriggered());
    EXPECT_FALSE(touch.IsTriggered());
    trigger.OnPointerDown(event);
    EXPECT_TRUE(touch.IsTriggered());
    trigger.OnPointerUp(event);
    trigger.OnPointerExit(event);
    EXPECT_FALSE(touch.IsTriggered());
    EXPECT_FALSE(hover.IsTriggered());

    touch.Dispose();
    // Touch takes away its own two entries; those of hover remain.
    EXPECT_EQ(trigger.EntryCount(), 2u);
    trigger.OnPointerDown(event);
    EXPECT_FALSE(touch.IsTriggered());

    engine::Keyboard::Press(engine::Key::Space);
    // Asks the keyboard directly, so it needs neither a trigger nor an update.
    EXPECT_TRUE(Orvane::KeyDetector(engine::Key::Space).IsTriggered());
    EXPECT_FALSE(Orvane::KeyDetector(engine::Key::A).IsTriggered());
}

TEST_F(InputInteractionTest, ADragReadsTheLastMovementLongerThanItsMinimum) {
    auto& object = engine::GameObject::Create("Pad");
    auto& trigger = object.AddComponent<engine::EventTrigger>();
    // Movements shorter than 5 are to be ignored.
    Orvane::DragDirectionInteraction drag(trigger, 5.0f);
    Recorder<Vector2> recorder(drag);

    engine::PointerEventData event;
    trigger.OnPointerDown(event);
    // Length 3 is below the minimum, so the value stays at zero.
    event.delta = {3.0f, 0.0f};
    trigger.OnDrag(event);
    drag.ProcessUpdate(0.1f);
    EXPECT_EQ(drag.Value(), (Vector2{0.0f, 0.0f}));
    // Length 8 passes, and the movement is kept as it came, not scaled to length 1.
    event.delta = {0.0f, -8.0f};
    trigger.OnDrag(event);
    drag.ProcessUpdate(0.1f);
    drag.ProcessUpdate(0.1f);  // it stays until the next drag event
    EXPECT_EQ(drag.Value(), (Vector2{0.0f, -8.0f}));
    EXPECT_EQ(recorder.count, 1);
    // Lifting the pointer brings the direction back to zero at the next update.
    trigger.OnPointerUp(event);
    drag.ProcessUpdate(0.1f);
    EXPECT_EQ(drag.Value(), (Vector2{0.0f, 0.0f}));

    drag.Dispose();
    EXPECT_EQ(trigger.EntryCount(), 0u);
}

TEST_F(InputInteractionTest, ActionsAndCombinations) {
    auto a = std::make_shared<ManualDetector>();
    auto b = std::make_shared<ManualDetector>();

    // Or of two detectors: one press interaction over both.
    int thens = 0;
    // The returned action wraps the press, so updating or disposing it reaches the whole chain
    // below.
    auto then = InputExtensions::Then<bool>(InputExtensions::WhenPressed(InputExtensions::Or(a, b)),
                                            [&](const bool&) { ++thens; });
    // Or of two interactions reads true while either is held; polled every update.
    std::vector<bool> polled;
    auto poll = InputExtensions::Poll<bool>(
        InputExtensions::Or(InputExtensions::WhenPressed(a), InputExtensions::WhenPressed(b)),
        [&](const bool& value) { polled.push_back(value); });

    // Only b is switched and a stays released, which shows that one side is enough for either Or.
    for (bool held : {false, true, true, false}) {
        b->triggered = held;
        then->ProcessUpdate(0.1f);
        poll->ProcessUpdate(0.1f);
    }
    // One press runs the action once, while the poll hears all four updates, the false ones
    // included.
    EXPECT_EQ(thens, 1);
    EXPECT_EQ(polled, (std::vector<bool>{false, true, true, false}));

    then->Dispose();
    // A full press, release and press again would have run the action if it were still registered.
    b->triggered = true;
    then->ProcessUpdate(0.1f);
    b->triggered = false;
    then->ProcessUpdate(0.1f);
    b->triggered = true;
    then->ProcessUpdate(0.1f);
    EXPECT_EQ(thens, 1);  // the registration ended with the action
    // Dispose has travelled from the action through the press and the Or down to the detector.
    EXPECT_GE(a->disposed, 1);
}

}  // namespace
