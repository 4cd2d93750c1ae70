/*
 * Drives a movement processor one update at a time with a hand-moved agent and two scripted
 * finders, then checks where the agent stands, which way it faces, what each finder was asked and
 * which target changes an observer heard. The trigger finder supplies a target while there is
 * none, and the maintain finder is asked for the next one in the update that arrives. The last two
 * tests leave the processor out and check that the transform and body agents write through to
 * their object and notify a listener.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "kit/paths/MoveAgents.h"
#include "kit/paths/MovementProcessor.h"
#include "platform/core/Time.h"
#include "platform/physics/Body.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/ProcessState.h"

using engine::Vector2;
using Point = std::optional<Vector2>;

namespace {

// A bare agent moved by hand.
class TestAgent final : public Orvane::IMoveAgent {
public:
    explicit TestAgent(float speed) : _speed(speed) {}
    float Speed() const override { return _speed; }
    Vector2 Position() const override { return position; }
    void SetPosition(Vector2 value) override { position = value; }
    Point Direction() const override { return direction; }
    void SetDirection(Point value) override { direction = value; }

    // Public so that a test can also move the agent without going through the processor.
    Vector2 position{};
    Point direction;

private:
    float _speed;
};

// Answers from a script of points (the last one repeats) and records what it was asked.
class ScriptedFinder final : public Orvane::IPositionFinder {
public:
    explicit ScriptedFinder(std::vector<Point> answers) : _answers(std::move(answers)) {}
    Point Find(Vector2 position, Point direction) override {
        // The question is stored before the index is taken, so the first call sees a size of 1 and
        // reads answer 0.
        asked.push_back({position, direction});
        // With two answers, calls one, two and three read indexes 0, 1 and 1. The script needs at
        // least one entry, because size() - 1 wraps around on an empty vector.
        const std::size_t i = std::min(asked.size() - 1, _answers.size() - 1);
        return _answers[i];
    }

    struct Question {
        Vector2 position;
        Point direction;
    };
    // Grows by one per call, so its size is also the number of times the finder was asked.
    std::vector<Question> asked;

private:
    std::vector<Point> _answers;
};

struct Change {
    Point before;
    Point after;
};

class MovementProcessorTest : public testing::Test {
protected:
    void Listen(Orvane::MovementProcessor& processor) {
        // The handle is kept in the fixture, which outlives the processor local to a test body, so
        // the captured this stays valid for as long as the processor can call back.
        _handle = processor.AddObserver(Orvane::MovementProcessorObserver{[this](Point before, Point after) {
            changes.push_back({before, after});
        }});
    }

    std::vector<Change> changes;

private:
    Orvane::ObserverHandlePtr _handle;
};

TEST_F(MovementProcessorTest, MovesTowardTheTriggerTargetAndAsksTheMaintainFinderOnArrival) {
    TestAgent agent(2.0f);
    ScriptedFinder trigger({Vector2{1, 0}});
    ScriptedFinder maintain({std::nullopt});
    Orvane::MovementProcessor processor(trigger, maintain);
    Listen(processor);

    // Speed 2 for 0.25 s covers 0.5 of the 1 unit to the target, so the target is kept and nobody
    // is asked for the next one.
    processor.ProcessUpdate(agent, 0.25f);
    EXPECT_EQ(agent.position, (Vector2{0.5f, 0}));
    EXPECT_EQ(agent.direction, Point(Vector2{1, 0}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].before, std::nullopt);
    EXPECT_EQ(changes[0].after, Point(Vector2{1, 0}));
    EXPECT_TRUE(maintain.asked.empty());

    // This step could cover 2 * 0.5 = 1 unit, but only 0.5 is left to the target.
    processor.ProcessUpdate(agent, 0.5f);
    EXPECT_EQ(agent.position, (Vector2{1, 0})) << "stops on the target, the rest of the step is dropped";
    ASSERT_EQ(maintain.asked.size(), 1u);
    // The question still carries the direction of travel; the agent's direction is cleared only
    // after the answer.
    EXPECT_EQ(maintain.asked[0].direction, Point(Vector2{1, 0}));
    EXPECT_EQ(agent.direction, std::nullopt) << "without a next target the agent stands";
    EXPECT_EQ(processor.TargetPosition(), std::nullopt);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].after, std::nullopt);
    // The second update reused the kept target, so the trigger finder was not asked again.
    EXPECT_EQ(trigger.asked.size(), 1u);
}

TEST_F(MovementProcessorTest, AMaintainTargetIsMovedTowardFromTheNextStep) {
    TestAgent agent(1.0f);
    ScriptedFinder trigger({Vector2{1, 0}});
    ScriptedFinder maintain({Vector2{1, 2}});
    Orvane::MovementProcessor processor(trigger, maintain);
    Listen(processor);

    // The step could cover 2 units and the target is 1 away. The spare unit is not spent on the
    // new target (1, 2), although the agent already faces it: the offset (0, 2) gives the unit
    // direction (0, 1).
    processor.ProcessUpdate(agent, 2.0f);
    EXPECT_EQ(agent.position, (Vector2{1, 0}));
    EXPECT_EQ(processor.TargetPosition(), Point(Vector2{1, 2}));
    EXPECT_EQ(agent.direction, Point(Vector2{0, 1}));
    ASSERT_EQ(changes.size(), 1u) << "(none) -> (1, 2): the step's own arrival is not heard";

    processor.ProcessUpdate(agent, 0.5f);
    EXPECT_EQ(agent.position, (Vector2{1, 0.5f}));
    EXPECT_EQ(trigger.asked.size(), 1u);
}

TEST_F(MovementProcessorTest, AnAnswerAtTheAgentsPositionCountsAsNone) {
    TestAgent agent(1.0f);
    agent.position = {3, 3};
    agent.direction = Vector2{1, 0};
    ScriptedFinder trigger({Vector2{3, 3}});
    ScriptedFinder maintain({std::nullopt});
    Orvane::MovementProcessor processor(trigger, maintain);
    Listen(processor);
    // A target at no distance gives no course, so the maintain finder is asked in the same update
    // and the old direction is cleared. The target was none before and after, hence no change is
    // reported.
    processor.ProcessUpdate(agent, 0.1f);
    EXPECT_EQ(agent.position, (Vector2{3, 3}));
    EXPECT_EQ(agent.direction, std::nullopt);
    EXPECT_EQ(maintain.asked.size(), 1u);
    EXPECT_TRUE(changes.empty());
}

TEST_F(MovementProcessorTest, AnAgentMovedFromOutsideDropsItsTarget) {
    TestAgent agent(1.0f);
    ScriptedFinder trigger({Vector2{4, 0}, Vector2{0, 4}});
    ScriptedFinder maintain({std::nullopt});
    Orvane::MovementProcessor processor(trigger, maintain);
    processor.ProcessUpdate(agent, 1.0f);
    EXPECT_EQ(agent.position, (Vector2{1, 0}));

    // Puts the agent somewhere other than the (1, 0) where the last update left it, while the
    // target (4, 0) is still pending.
    agent.position = {0, 1};
    processor.ProcessUpdate(agent, 1.0f);
    ASSERT_EQ(trigger.asked.size(), 2u);
    EXPECT_EQ(trigger.asked[1].position, (Vector2{0, 1}));
    EXPECT_EQ(processor.TargetPosition(), Point(Vector2{0, 4}));
    // Dropping the old target costs no update: the trigger finder answers (0, 4) and the agent
    // moves 1 unit toward it from (0, 1) at once.
    EXPECT_EQ(agent.position, (Vector2{0, 2}));
}

TEST_F(MovementProcessorTest, GivesUpWhenNoFinderAnswers) {
    TestAgent agent(1.0f);
    ScriptedFinder trigger({std::nullopt});
    ScriptedFinder maintain({std::nullopt});
    Orvane::MovementProcessor processor(trigger, maintain);
    Listen(processor);
    for (int step = 0; step < 3; ++step) {
        processor.ProcessUpdate(agent, 1.0f);
    }
    EXPECT_EQ(agent.position, (Vector2{0, 0}));
    EXPECT_EQ(agent.direction, std::nullopt);
    // With no target to keep, each of the three updates asks again.
    EXPECT_EQ(trigger.asked.size(), 3u);
    EXPECT_TRUE(changes.empty());
}

class Recorder final : public Orvane::IMoveAgentListener {
public:
    void OnPositionChanged(Orvane::IMoveAgent&) override { ++positions; }
    void OnDirectionChanged(Orvane::IMoveAgent&) override { ++directions; }
    int positions = 0;
    int directions = 0;
};

class MoveAgentTest : public testsupport::ProcessTest {
protected:
};

TEST_F(MoveAgentTest, OrthoAgentWritesDepthAndReportsChanges) {
    engine::GameObject& object = engine::GameObject::Create("Mover");
    Recorder recorder;
    // The function turns a position into the depth written to z: y = 5 gives 5 * 0.01. The
    // expected value below is computed the same way, so exact comparison holds.
    Orvane::OrthoMoveAgent agent(
        object.GetTransform(), 3.0f, [](Vector2 p) { return p.y * 0.01f; }, &recorder);
    agent.SetPosition({2, 5});
    agent.SetPosition({2, 5});
    EXPECT_EQ(object.GetTransform().LocalPosition(), (engine::Vector3{2, 5, 5.0f * 0.01f}));
    EXPECT_EQ(agent.Position(), (Vector2{2, 5}));
    // Setting the same position twice is reported twice; positions are not compared with the old
    // one, unlike directions.
    EXPECT_EQ(recorder.positions, 2);

    agent.SetDirection(Vector2{1, 0});
    agent.SetDirection(Vector2{1, 0});
    agent.SetDirection(std::nullopt);
    agent.SetDirection(std::nullopt);
    // Four calls hold two real changes, none to (1, 0) and back to none; the repeats are silent.
    EXPECT_EQ(recorder.directions, 2);
    EXPECT_FLOAT_EQ(agent.Speed(), 3.0f);
    // The first null is the depth function; the agent is refused at construction rather than at
    // the first move.
    EXPECT_THROW(Orvane::OrthoMoveAgent(object.GetTransform(), 1.0f, nullptr, nullptr), std::invalid_argument);
}

TEST_F(MoveAgentTest, PhysicsAgentMovesItsBody) {
    engine::GameObject& object = engine::GameObject::Create("Body");
    engine::Body& body = object.AddComponent<engine::Body>();
    Recorder recorder;
    Orvane::Physics2DMoveAgent agent(body, 1.0f, &recorder);
    agent.SetPosition({4, 1});
    EXPECT_EQ(agent.Position(), (Vector2{4, 1}));
    // The body is read right after the call, with no physics step between, so the write has to be
    // immediate.
    EXPECT_EQ(body.Position(), (Vector2{4, 1}));
    EXPECT_EQ(recorder.positions, 1);
    agent.SetDirection(Vector2{0, 1});
    EXPECT_EQ(recorder.directions, 1);
}

}  // namespace
