/*
 * Applies timed effects on a hand-driven clock and checks how stacks begin, add up, expire, get
 * stopped and are reported. The fixture's effect callbacks and manager observer write to one log,
 * and so does an item observer added with Watch, so a test can compare the exact order across
 * those sources. The usual path is Apply, then Advance to move the clock, then Take to read and
 * empty the log. The clock is shared by the managers of a test, and its Count shows whether timers
 * are still pending. The last test joins two managers into one and checks lookup, relayed events
 * and disposal.
 */
#include <gtest/gtest.h>

#include "support/ProcessState.h"

#include <memory>
#include <string>
#include <vector>

#include "core/schedule/ScheduleManager.h"
#include "core/services/Exceptions.h"
#include "presentation/effects/EffectItemConfig.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/effects/EffectManagerExtensions.h"
#include "presentation/effects/MultiEffectManager.h"

namespace {

using namespace Orvane;

// One engine with a stackable "fire" and a temporary "shield"; every callback and event lands in
// one log, in the order it happened.
class EffectsTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // The cap of 999 is far above what the tests apply, so it never pushes a fire stack out.
        // The begin callback gets the stack's number and duration, the end callback the number
        // alone.
        auto fire = std::make_shared<EffectItemConfig>(
            "fire", 999, [this](int n, float d) { log.push_back("begin " + std::to_string(n) + " " + Num(d)); },
            [this](int n) { log.push_back("end " + std::to_string(n)); });
        auto shield = EffectItemConfig::CreateTemporaryConfig(
            "shield", [this](float d) { log.push_back("onBegin " + Num(d)); },
            [this](float d) { log.push_back("onExtend " + Num(d)); }, [this] { log.push_back("onEnd"); });
        manager = std::make_shared<EffectManager>(clock, std::vector<std::shared_ptr<IEffectItemConfig>>{fire, shield});
        // For a begin, n is the count with the new stack included; for an end it is the count
        // before the drop. The last stack therefore reports "1 -1" although Count() is 0
        // afterwards.
        managerHandle = manager->AddObserver(EffectManagerObserver{
            .OnItemCountChanged =
                [this](IEffectItem& item, int n, int change) {
                    log.push_back("manager count " + item.Id() + " " + std::to_string(n) + " " +
                                  std::to_string(change));
                },
            .OnItemBegin = [this](IEffectItem& item) { log.push_back("manager begin " + item.Id()); },
            .OnItemEnd = [this](IEffectItem& item) { log.push_back("manager end " + item.Id()); },
        });
    }

    // Adds the item's own events to the log. A watched stack writes five lines when it begins or
    // ends, and an unwatched one three when it ends.
    ObserverHandlePtr Watch(IEffectItem& item) {
        return item.AddObserver(EffectItemObserver{
            .OnCountChanged =
                [this](int n, int change) {
                    log.push_back("item count " + std::to_string(n) + " " + std::to_string(change));
                },
            .OnBegin = [this] { log.push_back("item begin"); },
            .OnEnd = [this] { log.push_back("item end"); },
        });
    }

    // Writes tenths as a whole number, cutting off the rest: 5.0 becomes "50". This keeps the six
    // decimals of std::to_string out of the expected strings.
    static std::string Num(float value) { return std::to_string(static_cast<int>(value * 10.0f)); }

    // Several small steps differ from one large one: they let a test see that nothing happens on
    // the way.
    void Advance(float seconds, int steps = 1) {
        for (int i = 0; i < steps; ++i) clock->ProcessUpdate(seconds);
    }

    // Empties the log as well, so the next check sees only what happened after this call.
    std::vector<std::string> Take() {
        auto taken = log;
        log.clear();
        return taken;
    }

    std::shared_ptr<ScheduleManager> clock = std::make_shared<ScheduleManager>();
    std::shared_ptr<EffectManager> manager;
    ObserverHandlePtr managerHandle;
    std::vector<std::string> log;
};

TEST_F(EffectsTest, StackableApplicationsAddUpAndEndOneByOneInOrder) {
    IEffectItem& fire = *manager->GetItem("fire");
    auto handle = Watch(fire);
    // Duration 5, three stacks, amount 2 for each: the total amount is 3 * 2 = 6.
    fire.Apply(5.0f, 3, 2.0f);

    EXPECT_EQ(fire.Count(), 3);
    EXPECT_FLOAT_EQ(fire.Amount(), 6.0f);
    EXPECT_FLOAT_EQ(fire.Duration(), 5.0f);
    EXPECT_TRUE(fire.IsEffective());
    const std::vector<std::string> oneStack = {"item count 1 1", "manager count fire 1 1", "begin 1 50", "item begin",
                                               "manager begin fire"};
    auto began = Take();
    // Three stacks with five lines each. The effect's callback is the third line of a block, hence
    // indexes 2, 7 and 12.
    ASSERT_EQ(began.size(), 15u);
    EXPECT_EQ(std::vector<std::string>(began.begin(), began.begin() + 5), oneStack);
    EXPECT_EQ(began[7], "begin 2 50");
    EXPECT_EQ(began[12], "begin 3 50");

    // Four of the five seconds pass, which must not write a line.
    Advance(1.0f, 4);
    EXPECT_EQ(fire.Count(), 3);
    EXPECT_FLOAT_EQ(fire.ElapsedDuration(), 4.0f);
    EXPECT_TRUE(Take().empty());

    Advance(1.0f);
    // The three stacks share one expiry time and end in the same update, one after the other, with
    // the number falling from 3 to 1.
    EXPECT_EQ(Take(), (std::vector<std::string>{"end 3", "item end", "manager end fire", "item count 3 -1",
                                                "manager count fire 3 -1", "end 2", "item end", "manager end fire",
                                                "item count 2 -1", "manager count fire 2 -1", "end 1", "item end",
                                                "manager end fire", "item count 1 -1", "manager count fire 1 -1"}));
    EXPECT_EQ(fire.Count(), 0);
    EXPECT_FLOAT_EQ(fire.Amount(), 0.0f);
    // Expired stacks leave no timer behind on the clock.
    EXPECT_EQ(clock->Count(), 0u);
}

TEST_F(EffectsTest, TemporaryEffectReappliedContinuesOnTheNewTimerAlone) {
    IEffectItem& shield = *manager->GetItem("shield");
    auto handle = Watch(shield);
    // Applied at time 0, so this stack alone would end at time 4.
    shield.Apply(4.0f);
    Advance(1.0f, 2);
    // Applied at time 2, so the effect now lasts until time 6. The new stack begins before the old
    // one ends, so the count goes 1, 2, 1 without touching 0. That is why onExtend is called and
    // onEnd is not.
    shield.Apply(4.0f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{
                  "item count 1 1", "manager count shield 1 1", "onBegin 40", "item begin", "manager begin shield",
                  // at time 2: the second stack begins, then the first one gives way
                  "item count 2 1", "manager count shield 2 1", "onExtend 40", "item begin", "manager begin shield",
                  "item end", "manager end shield", "item count 2 -1", "manager count shield 2 -1"}));
    EXPECT_EQ(shield.Count(), 1);
    // The elapsed time is that of the new stack; the two seconds of the replaced one no longer
    // count.
    EXPECT_FLOAT_EQ(shield.ElapsedDuration(), 0.0f);

    // Time 5 lies past the first stack's end at 4, so its timer must have been cancelled.
    Advance(1.0f, 3);
    EXPECT_TRUE(shield.IsEffective());
    Advance(1.0f);  // time 6
    EXPECT_EQ(Take(), (std::vector<std::string>{"onEnd", "item end", "manager end shield", "item count 1 -1",
                                                "manager count shield 1 -1"}));
    EXPECT_FALSE(shield.IsEffective());
}

TEST_F(EffectsTest, StopEndsTheOldestOrEveryStack) {
    IEffectItem& fire = *manager->GetItem("fire");
    // Two stacks that differ in all their values, so the readings after Stop tell which one is
    // left.
    fire.Apply(3.0f, 1, 1.0f);
    Advance(1.0f);
    fire.Apply(7.0f, 1, 10.0f);
    Advance(0.5f);

    // False ends the oldest stack alone. The one applied at time 1 stays, and at time 1.5 it has
    // run for 0.5.
    fire.Stop(false);
    EXPECT_EQ(fire.Count(), 1);
    EXPECT_FLOAT_EQ(fire.Amount(), 10.0f);
    EXPECT_FLOAT_EQ(fire.Duration(), 7.0f);
    EXPECT_FLOAT_EQ(fire.ElapsedDuration(), 0.5f);

    // Brings the count to 1 + 2 = 3, the number the first end line must carry.
    fire.Apply(2.0f, 2, 1.0f);
    Take();
    fire.Stop(true);
    EXPECT_EQ(fire.Count(), 0);
    EXPECT_FLOAT_EQ(fire.Amount(), 0.0f);
    auto ended = Take();  // three lines a stack without item observers
    ASSERT_EQ(ended.size(), 9u);
    EXPECT_EQ(ended[0], "end 3");
    EXPECT_EQ(ended[3], "end 2");
    EXPECT_EQ(ended[6], "end 1");
    // Stopping also cancels the timers instead of leaving them to run out.
    EXPECT_EQ(clock->Count(), 0u);

    fire.Stop(true);  // idle: nothing
    EXPECT_TRUE(Take().empty());
}

TEST_F(EffectsTest, IdleEffectReadsZeroAndUnknownIdsAreRefused) {
    IEffectItem& fire = *manager->GetItem("fire");
    EXPECT_FLOAT_EQ(fire.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(fire.ElapsedDuration(), 0.0f);
    EXPECT_FALSE(fire.IsEffective());
    // A stack count of zero or less is ignored without an exception.
    fire.Apply(1.0f, 0);
    fire.Apply(1.0f, -2);
    EXPECT_EQ(fire.Count(), 0);

    // The manager answers an unknown id with null, while the extension functions that take an id
    // throw.
    EXPECT_EQ(manager->GetItem("ice"), nullptr);
    try {
        EffectManagerExtensions::ApplyItem(*manager, "ice", 1.0f);
        FAIL() << "an unknown effect was applied";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid booster");
    }
    EXPECT_THROW((void)EffectManagerExtensions::GetItemCount(*manager, "ice"), Exception);

    // Two stacks of 1.5 make an amount of 3.
    EffectManagerExtensions::ApplyItem(*manager, "fire", 2.0f, 2, 1.5f);
    EXPECT_EQ(EffectManagerExtensions::GetItemCount(*manager, "fire"), 2);
    EXPECT_FLOAT_EQ(EffectManagerExtensions::GetItemAmount(*manager, "fire"), 3.0f);
    EXPECT_TRUE(EffectManagerExtensions::IsItemEffective(*manager, "fire"));
    // With false, one of the two stacks goes and the other stays.
    EffectManagerExtensions::StopItem(*manager, "fire", false);
    EXPECT_EQ(EffectManagerExtensions::GetItemCount(*manager, "fire"), 1);
}

TEST_F(EffectsTest, TheStackPastTheCapPushesOutTheOldest) {
    auto capped = std::make_shared<EffectItemConfig>("capped", 2);
    // A second manager on the fixture's clock; the fixture's own manager takes no part in this
    // test.
    EffectManager engine(clock, {capped});
    IEffectItem& item = *engine.GetItem("capped");
    item.Apply(10.0f, 1, 1.0f);
    item.Apply(10.0f, 1, 2.0f);
    // With a cap of 2, the third stack pushes out the one with amount 1, leaving 2 + 4 = 6.
    // Duration then reads 3, from the newest stack, although the other was applied for 10.
    item.Apply(3.0f, 1, 4.0f);
    EXPECT_EQ(item.Count(), 2);
    EXPECT_FLOAT_EQ(item.Amount(), 6.0f);
    EXPECT_FLOAT_EQ(item.Duration(), 3.0f);
}

TEST_F(EffectsTest, DisposeFreezesTheStacksAndCancelsTheTimers) {
    IEffectItem& fire = *manager->GetItem("fire");
    fire.Apply(1.0f, 2, 1.0f);
    Take();
    manager->Dispose();
    // Well past the duration of 1, yet the stacks stay counted and no end is announced, because
    // Dispose took their timers off the clock.
    Advance(5.0f);
    EXPECT_EQ(fire.Count(), 2);
    EXPECT_FLOAT_EQ(fire.Amount(), 2.0f);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(clock->Count(), 0u);
}

TEST_F(EffectsTest, DestroyingTheEngineCancelsItsTimersOnTheSharedClock) {
    {
        // The inner scope destroys this manager with its effect still running, while the clock
        // lives on.
        EffectManager engine(clock, {EffectItemConfig::CreateStackablePermanentConfig("a")});
        engine.GetItem("a")->Apply(1.0f);
    }
    EXPECT_EQ(clock->Count(), 0u);
    Advance(2.0f);  // nothing left to reach the freed engine
}

TEST_F(EffectsTest, DuplicateIdsFailTheConstruction) {
    auto a = EffectItemConfig::CreateStackablePermanentConfig("a");
    auto again = EffectItemConfig::CreateTemporaryConfig("a");
    // The two configs are of different kinds; the shared id alone is enough to fail.
    EXPECT_THROW(EffectManager(clock, {a, again}), std::invalid_argument);
}

TEST_F(EffectsTest, StopAllEndsEveryEffect) {
    manager->GetItem("fire")->Apply(5.0f, 2);
    manager->GetItem("shield")->Apply(5.0f);
    Take();
    manager->StopAll();
    EXPECT_EQ(manager->GetItem("fire")->Count(), 0);
    EXPECT_EQ(manager->GetItem("shield")->Count(), 0);
    auto ended = Take();
    // Items are stopped in the order of their configs, so shield comes after fire, and a count
    // event closes the end of a stack.
    EXPECT_EQ(ended.back(), "manager count shield 1 -1");
    EXPECT_NE(std::find(ended.begin(), ended.end(), "onEnd"), ended.end());
}

TEST_F(EffectsTest, ObserversStoppingTheEffectInsideABeginLeaveItConsistent) {
    IEffectItem& fire = *manager->GetItem("fire");
    // Calls back into the item while Apply is still adding its two stacks, so the effect is
    // stopped halfway through its own start.
    auto handle =
        fire.AddObserver(EffectItemObserver{.OnCountChanged = {}, .OnBegin = [&] { fire.Stop(true); }, .OnEnd = {}});
    fire.Apply(5.0f, 2, 3.0f);
    EXPECT_EQ(fire.Count(), 0);
    EXPECT_FLOAT_EQ(fire.Amount(), 0.0f);
    // Passes the duration of 5, so a timer left over from the interrupted Apply would fire here.
    Advance(6.0f);
    EXPECT_EQ(fire.Count(), 0);
}

using MultiEffectManagerTest = testsupport::ProcessTest;

TEST_F(MultiEffectManagerTest, RelaysBeginsOnlyAndFindsItemsInOrder) {
    auto clock = std::make_shared<ScheduleManager>();
    // Both managers have an item "b", which makes the order of lookup visible.
    auto first = std::make_shared<EffectManager>(
        clock, std::vector<std::shared_ptr<IEffectItemConfig>>{EffectItemConfig::CreateStackablePermanentConfig("a"),
                                                               EffectItemConfig::CreateStackablePermanentConfig("b")});
    auto second = std::make_shared<EffectManager>(
        clock, std::vector<std::shared_ptr<IEffectItemConfig>>{EffectItemConfig::CreateStackablePermanentConfig("b"),
                                                               EffectItemConfig::CreateTemporaryConfig("c")});
    auto multi = EffectManagerExtensions::Combine(first, second);
    std::vector<std::string> heard;
    auto handle = multi->AddObserver(EffectManagerObserver{
        .OnItemCountChanged = [&](IEffectItem& item, int, int) { heard.push_back("count " + item.Id()); },
        .OnItemBegin = [&](IEffectItem& item) { heard.push_back("begin " + item.Id()); },
        .OnItemEnd = [&](IEffectItem& item) { heard.push_back("end " + item.Id()); },
    });

    // The first manager that knows the id wins; "c" is found by going on to the second, and "d"
    // ends in null.
    EXPECT_EQ(multi->GetItem("b"), first->GetItem("b"));
    EXPECT_EQ(multi->GetItem("c"), second->GetItem("c"));
    EXPECT_EQ(multi->GetItem("d"), nullptr);

    first->GetItem("a")->Apply(1.0f);
    second->GetItem("c")->Apply(1.0f);
    clock->ProcessUpdate(1.0f);
    // The update has passed both durations, but no end or count event is relayed, although the
    // observer has handlers for them.
    EXPECT_EQ(heard, (std::vector<std::string>{"begin a", "begin c"}));

    // Placed in the second manager to show that StopAll reaches beyond the first.
    second->GetItem("b")->Apply(3.0f);
    multi->StopAll();
    EXPECT_EQ(second->GetItem("b")->Count(), 0);

    first->GetItem("a")->Apply(1.0f);
    multi->Dispose();
    clock->ProcessUpdate(2.0f);
    // Disposing the combination disposes its managers too: the timer is cancelled, so the stack
    // outlives its duration of 1.
    EXPECT_EQ(first->GetItem("a")->Count(), 1);
    heard.clear();
    first->GetItem("b")->Apply(1.0f);
    EXPECT_TRUE(heard.empty());  // the relays ended with Dispose
}

}  // namespace
