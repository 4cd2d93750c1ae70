/*
 * Drives the bot movement processors with scripted finders and a bare agent, and checks where the
 * agent ends up, which finders were asked and what was reported. A processor asks its trigger
 * finder for a target when it has none, walks the agent there, then asks the maintain finder for
 * the next one. It completes with true when the agent stands on the position a finder gives as its
 * own TargetPosition, and with false when the finders have stopped looking. Reports gathers both
 * the completions and the target changes, so a test can check their number and order. The last
 * test swaps the scripted finders for a real one on a small map.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "BotFixture.h"
#include "gameplay/bot/DefaultFinder.h"
#include "gameplay/bot/DefaultProcessor.h"
#include "gameplay/bot/IdleProcessor.h"
#include "gameplay/bot/PlantBombProcessor.h"
#include "gameplay/bot/SafePositionFinder.h"
#include "gameplay/world/Utils.h"
#include "kit/paths/GenericPathFinder.h"

namespace {

using namespace BotTest;
using App::DefaultFinder;
using App::DefaultNullPositionFinder;
using App::DefaultProcessor;
using App::IdleProcessor;
using App::PlantBombProcessor;
using Target = std::optional<Vector2>;

// Answers what the test says and records what it was asked.
class ScriptedFinder final : public DefaultFinder {
public:
    explicit ScriptedFinder(Target answer = std::nullopt) : answer(answer) {}

    Target TargetPosition() const override { return target; }
    bool CouldLookingForTarget() const override { return could; }
    void SetCouldLookingForTarget(bool value) override { could = value; }
    // Only logs the question and returns the fixed answer. It does not set target, so a test that
    // wants an arrival to count as completion has to set target itself.
    Target Find(Vector2 position, std::optional<Vector2> direction) override {
        asked.emplace_back(position, direction);
        return answer;
    }

    // Kept apart from target: answer is where the agent is sent next, while target is what the
    // processor compares with the agent's position to decide that the work is done.
    Target answer;
    Target target;
    // False plays a finder that has given up. The processor reports failure only when this holds
    // for each of its finders.
    bool could = true;
    std::vector<std::pair<Vector2, std::optional<Vector2>>> asked;
};

// The fields are public so that a test can move the agent behind the processor's back or give it a
// direction beforehand.
class Agent final : public Orvane::IMoveAgent {
public:
    Agent(Vector2 position, float speed) : position(position), speed(speed) {}

    float Speed() const override { return speed; }
    Vector2 Position() const override { return position; }
    void SetPosition(Vector2 value) override { position = value; }
    std::optional<Vector2> Direction() const override { return direction; }
    void SetDirection(std::optional<Vector2> value) override { direction = value; }

    Vector2 position;
    float speed;
    std::optional<Vector2> direction;
};

// Collects the completion reports and the target changes a processor makes.
struct Reports {
    std::vector<bool> completions;
    std::vector<std::pair<Target, Target>> changes;
    Orvane::ObserverHandlePtr handle;

    // The lambda holds a pointer to this object, so Reports has to outlive the processor. The
    // tests declare it first for that reason, as locals are destroyed in reverse order.
    App::ProcessorCompleteCallback Callback() {
        return [this](bool success) { completions.push_back(success); };
    }
    void Listen(Orvane::IObserverManager<Orvane::MovementProcessorObserver>& processor) {
        handle = processor.AddObserver(Orvane::MovementProcessorObserver{
            [this](Target before, Target after) { changes.emplace_back(before, after); }});
    }
};

TEST(BotProcessors, MovesOntoTheTriggerTargetAndReportsArrival) {
    auto trigger = std::make_shared<ScriptedFinder>(Vector2{0.5f, 0});
    // Without this line the agent would still arrive, but nothing would be reported, because
    // completion is judged by the finder's own target.
    trigger->target = Vector2{0.5f, 0};
    auto maintain = std::make_shared<ScriptedFinder>();
    Reports reports;
    DefaultProcessor processor(trigger, maintain, reports.Callback());
    reports.Listen(processor);
    Agent agent({0, 0}, 2.0f);

    // The agent could cover 2.0 * 0.5 = 1 unit, but the target is 0.5 away, so it stops there. The
    // maintain finder is then asked with the direction just walked, (1, 0).
    processor.ProcessUpdate(agent, 0.5f);
    EXPECT_EQ(agent.position, (Vector2{0.5f, 0}));
    EXPECT_EQ(processor.TargetPosition(), std::nullopt);
    ASSERT_EQ(maintain->asked.size(), 1u);
    EXPECT_EQ(maintain->asked[0].second, (Vector2{1, 0}));
    EXPECT_EQ(agent.direction, std::nullopt);  // the maintain finder found nothing
    EXPECT_TRUE(reports.changes.empty());      // none before, none after
    EXPECT_EQ(reports.completions, std::vector<bool>{true});

    // A completed processor does nothing more: this second update neither asks the trigger finder
    // again nor adds a report.
    processor.ProcessUpdate(agent, 0.5f);
    EXPECT_EQ(trigger->asked.size(), 1u);
    EXPECT_EQ(reports.completions.size(), 1u);
}

TEST(BotProcessors, KeepsItsTargetUntilArrivalOrAPush) {
    auto trigger = std::make_shared<ScriptedFinder>(Vector2{1, 0});
    auto maintain = std::make_shared<ScriptedFinder>(Vector2{1, 3});
    Reports reports;
    DefaultProcessor processor(trigger, maintain, reports.Callback());
    reports.Listen(processor);
    Agent agent({0, 0}, 2.0f);

    // The step is 2.0 * 0.25 = 0.5 of the 1 unit to go, so the target and the direction stay in
    // place for the next update.
    processor.ProcessUpdate(agent, 0.25f);
    EXPECT_EQ(agent.position, (Vector2{0.5f, 0}));
    EXPECT_EQ(agent.direction, (Vector2{1, 0}));
    EXPECT_EQ(processor.TargetPosition(), (Vector2{1, 0}));

    // Arrives, drops the rest of the step, and takes the maintain finder's target for the next.
    processor.ProcessUpdate(agent, 2.0f);
    // The step allows 2.0 * 2.0 = 4 units. The remaining 0.5 and the 3 units to (1, 3) would both
    // fit into it, so stopping at (1, 0) proves that the rest is dropped.
    EXPECT_EQ(agent.position, (Vector2{1, 0}));
    EXPECT_EQ(agent.direction, (Vector2{0, 1}));
    EXPECT_EQ(processor.TargetPosition(), (Vector2{1, 3}));
    EXPECT_EQ(trigger->asked.size(), 1u);
    // Two changes and no more: the switch on arrival is told as one step from (1, 0) to (1, 3),
    // with no empty target in between.
    EXPECT_EQ(reports.changes,
              (std::vector<std::pair<Target, Target>>{{std::nullopt, Vector2{1, 0}}, {Vector2{1, 0}, Vector2{1, 3}}}));

    // Pushed from outside: the target is dropped and the trigger finder asked again.
    agent.position = {1.5f, 0};
    // The agent was on its way from (1, 0) to (1, 3), and (1.5, 0) is off that line. The trigger
    // finder has to be asked with the pushed position, before any movement.
    processor.ProcessUpdate(agent, 0.1f);
    EXPECT_EQ(trigger->asked.size(), 2u);
    EXPECT_EQ(trigger->asked[1].first, (Vector2{1.5f, 0}));
    EXPECT_EQ(processor.TargetPosition(), (Vector2{1, 0}));
    // The agent reached (1, 0), yet no finder has its target set, so arriving at a waypoint alone
    // is no completion.
    EXPECT_TRUE(reports.completions.empty());
}

TEST(BotProcessors, AnAnswerOnTheAgentCountsAsNothing) {
    auto trigger = std::make_shared<ScriptedFinder>(Vector2{2, 2});
    auto maintain = std::make_shared<ScriptedFinder>();
    Reports reports;
    DefaultProcessor processor(trigger, maintain, reports.Callback());
    reports.Listen(processor);
    Agent agent({2, 2}, 1.0f);
    // Set beforehand so that the check for no direction proves the processor cleared it, and did
    // not merely leave it untouched.
    agent.direction = Vector2{1, 0};
    processor.ProcessUpdate(agent, 0.1f);
    EXPECT_EQ(maintain->asked.size(), 1u);
    EXPECT_EQ(agent.direction, std::nullopt);
    EXPECT_EQ(agent.position, (Vector2{2, 2}));
    EXPECT_TRUE(reports.changes.empty());
    EXPECT_TRUE(reports.completions.empty());
}

TEST(BotProcessors, GivingUpAndArrivalAreReportedOnce) {
    Reports reports;
    DefaultProcessor nulls(std::make_shared<DefaultNullPositionFinder>(), std::make_shared<DefaultNullPositionFinder>(),
                           reports.Callback());
    Agent agent({0, 0}, 1.0f);
    nulls.ProcessUpdate(agent, 0.1f);
    // The second update is there to show that the failure is not reported again.
    nulls.ProcessUpdate(agent, 0.1f);
    EXPECT_EQ(reports.completions, std::vector<bool>{false});

    // Both hold in one update: the arrival is the report.
    auto trigger = std::make_shared<ScriptedFinder>();
    // The agent is still at (0, 0), since the null finders gave it nowhere to go, so this target
    // counts as reached at once.
    trigger->target = Vector2{0, 0};
    trigger->could = false;
    auto maintain = std::make_shared<ScriptedFinder>();
    maintain->could = false;
    Reports both;
    DefaultProcessor processor(trigger, maintain, both.Callback());
    processor.ProcessUpdate(agent, 0.1f);
    EXPECT_EQ(both.completions, std::vector<bool>{true});

    // Without a callback it still completes.
    DefaultProcessor silent(std::make_shared<DefaultNullPositionFinder>(), maintain, nullptr);
    silent.ProcessUpdate(agent, 0.1f);
    silent.ProcessUpdate(agent, 0.1f);
    EXPECT_EQ(maintain->asked.size(), 2u);  // one update of `processor`, one of `silent`

    // A finder is required and checked in the constructor, while a null callback, as used just
    // above, is allowed.
    EXPECT_THROW(DefaultProcessor(nullptr, maintain, nullptr), std::invalid_argument);
}

TEST(BotProcessors, TheCallbackMayDestroyItsProcessor) {
    auto trigger = std::make_shared<ScriptedFinder>(Vector2{1, 0});
    trigger->target = Vector2{1, 0};
    // Declared empty before it is filled, so that the lambda can capture it by reference and reset
    // it later.
    std::unique_ptr<DefaultProcessor> processor;
    int reports = 0;
    processor = std::make_unique<DefaultProcessor>(trigger, std::make_shared<ScriptedFinder>(), [&](bool) {
        // Counted before the reset, because destroying the processor may also destroy this lambda
        // and its captures.
        ++reports;
        processor.reset();
    });
    Agent agent({0, 0}, 10.0f);
    // Speed 10 covers the 1 unit in one step, so the callback runs inside this call. After it the
    // processor must not touch its own members, as they are gone by then.
    processor->ProcessUpdate(agent, 1.0f);
    EXPECT_EQ(processor, nullptr);
    EXPECT_EQ(reports, 1);
}

TEST(BotProcessors, IdleProcessorReportsWhenItsTimeIsUp) {
    Reports reports;
    // Steps of 0.4 add up to 0.8 after two updates, below the limit of 1.0, and to 1.2 after the
    // third, which reports. The fourth must stay silent.
    IdleProcessor idle(1.0f, reports.Callback());
    reports.Listen(idle);
    Agent agent({3, 4}, 5.0f);
    idle.ProcessUpdate(agent, 0.4f);
    idle.ProcessUpdate(agent, 0.4f);
    EXPECT_TRUE(reports.completions.empty());
    idle.ProcessUpdate(agent, 0.4f);
    idle.ProcessUpdate(agent, 0.4f);
    EXPECT_EQ(reports.completions, std::vector<bool>{true});
    EXPECT_EQ(agent.position, (Vector2{3, 4}));
    EXPECT_EQ(idle.TargetPosition(), std::nullopt);
    EXPECT_TRUE(reports.changes.empty());
}

TEST(BotProcessors, PlantBombProcessorAsksTheLowPriorityFinderOnlyWhenTheHighOneFindsNothing) {
    auto triggerHigh = std::make_shared<ScriptedFinder>();
    auto triggerLow = std::make_shared<ScriptedFinder>(Vector2{0, 1});
    auto maintainHigh = std::make_shared<ScriptedFinder>(Vector2{1, 1});
    auto maintainLow = std::make_shared<ScriptedFinder>(Vector2{5, 5});
    Reports reports;
    PlantBombProcessor processor(triggerHigh, triggerLow, maintainHigh, maintainLow, reports.Callback());
    Agent agent({0, 0}, 1.0f);

    // The high trigger finder has no answer, so the low one sends the agent to (0, 1), exactly one
    // step away. On arrival the high maintain finder answers, so the low one is not asked at all.
    processor.ProcessUpdate(agent, 1.0f);
    EXPECT_EQ(triggerHigh->asked.size(), 1u);
    EXPECT_EQ(triggerLow->asked.size(), 1u);
    EXPECT_EQ(agent.position, (Vector2{0, 1}));
    ASSERT_EQ(maintainHigh->asked.size(), 1u);
    EXPECT_EQ(maintainHigh->asked[0].second, (Vector2{0, 1}));
    EXPECT_TRUE(maintainLow->asked.empty());
    EXPECT_EQ(processor.TargetPosition(), (Vector2{1, 1}));

    // Arrival on the low maintain finder's target, after the others are checked.
    maintainLow->target = Vector2{1, 1};
    // The agent walks the 1 unit from (0, 1) to (1, 1). The other three finders have no target, so
    // only the last one can make this an arrival.
    processor.ProcessUpdate(agent, 1.0f);
    EXPECT_EQ(reports.completions, std::vector<bool>{true});

    // Gives up only when all four have.
    Reports giving;
    auto keeps = std::make_shared<ScriptedFinder>();
    // Builds a new finder on each call, so the three that quit do not share one flag.
    auto quits = [] {
        auto finder = std::make_shared<ScriptedFinder>();
        finder->could = false;
        return finder;
    };
    PlantBombProcessor one(quits(), quits(), quits(), keeps, giving.Callback());
    one.ProcessUpdate(agent, 1.0f);
    EXPECT_TRUE(giving.completions.empty());
    // The same processor is used again: the update before must not have completed it, or this
    // failure would never be reported.
    keeps->could = false;
    one.ProcessUpdate(agent, 1.0f);
    EXPECT_EQ(giving.completions, std::vector<bool>{false});
}

// End to end on a small map: the agent stands in danger and walks to the first safe cell the
// finder picks, one waypoint at a time, until it arrives.
TEST(BotProcessors, WalksOutOfDangerOnASmallMap) {
    SmallMap map(7, 7);
    // Marks a block of nine cells with the agent in its centre, so each neighbouring cell is
    // dangerous too and one move is not enough to escape.
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) map.Danger(x, y);
    auto target = std::make_shared<MovableTarget>(Vector2{2, 2});
    std::shared_ptr<Orvane::IPathFinder> paths = Orvane::GenericPathFinder::CreateAStar(map.matrix, 2);
    auto safe = std::make_shared<App::SafePositionFinder>(map.matrix, target, 2, paths);
    Reports reports;
    DefaultProcessor processor(safe, std::make_shared<DefaultNullPositionFinder>(), reports.Callback());
    Agent agent({2, 2}, 4.0f);
    // Each step covers 4.0 * 0.1 = 0.4 units. The limit of 100 steps ends the loop if the agent
    // never arrives, and the check on completions then fails instead of hanging.
    for (int step = 0; step < 100 && reports.completions.empty(); ++step) {
        // The finder was given this target object and not the agent, so the position has to be
        // copied over before each update or the finder would work from an old place.
        target->position = agent.position;
        processor.ProcessUpdate(agent, 0.1f);
    }
    EXPECT_EQ(reports.completions, std::vector<bool>{true});
    // It stops on the first safe cell it reaches, on the way to the one it aimed for.
    EXPECT_TRUE(App::Utils::IsSafe(agent.position, map.matrix)) << agent.position.x << ", " << agent.position.y;
    EXPECT_EQ(safe->TargetPosition(), agent.position);
}

}  // namespace
