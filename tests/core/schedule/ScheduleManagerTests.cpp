/*
 * Drives a schedule manager by hand, one update at a time, and checks when callbacks fire, in
 * which order, and which entries remain. The fixture owns the manager and a shared log; tickers
 * append their names to it, so the log shows the slot order of one update. Many cases change the
 * schedule from inside a callback, where new entries have to wait for the next update but removals
 * take effect at once. Later cases cover views that track their own timers on a shared manager,
 * and the id-only and task-returning forms.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/schedule/ManagedScheduleManager.h"
#include "core/schedule/ScheduleManager.h"
#include "core/schedule/ScheduleManagerExtensions.h"

namespace {

using Orvane::IScheduleEntry;
using Orvane::ScheduleEntryPtr;
using Orvane::ScheduleManager;
using Orvane::ScheduleManagerExtensions;
using Log = std::vector<std::string>;

class SchedulerFixture : public ::testing::Test {
protected:
    // A repeating timer of interval 0 that logs its name on every update.
    ScheduleEntryPtr Ticker(Orvane::IScheduleManager& on, const std::string& name) {
        // The name is captured by value because the callback runs long after this call's argument
        // is gone.
        return on.Schedule(0.0f, [this, name](IScheduleEntry&) { log.push_back(name); });
    }
    Log Step(float delta = 1.0f) {
        // Cleared first so that the returned log holds the names from this update alone.
        log.clear();
        manager.ProcessUpdate(delta);
        return log;
    }

    ScheduleManager manager;
    Log log;
};

TEST_F(SchedulerFixture, IdsStartAtZeroWhateverTheKind) {
    EXPECT_EQ(manager.ScheduleUpdate({})->Id(), 0);
    EXPECT_EQ(manager.ScheduleOnce(1.0f, {})->Id(), 1);
    EXPECT_EQ(manager.Schedule(1.0f, {})->Id(), 2);
    ScheduleManager other;
    EXPECT_EQ(other.Schedule(1.0f, {})->Id(), 0);
}

TEST_F(SchedulerFixture, RepeatingEntryFiresOncePerUpdateAndKeepsTheRemainder) {
    int fired = 0;
    manager.Schedule(1.0f, [&](IScheduleEntry&) { ++fired; });
    // One interval is subtracted per firing. 2.5 fires once and leaves 1.5; adding 0.1 gives 1.6,
    // which fires again and leaves 0.6; the last 0.1 reaches only 0.7, so the count stays at 2.
    const float deltas[] = {2.5f, 0.1f, 0.1f};
    const int expected[] = {1, 2, 2};
    for (int i = 0; i < 3; ++i) {
        manager.ProcessUpdate(deltas[i]);
        EXPECT_EQ(fired, expected[i]) << "after update " << i;
    }
}

TEST_F(SchedulerFixture, OneShotExpiresBeforeItsActionAndLeavesAfterTheUpdate) {
    bool expiredWhenCalled = false;
    int fired = 0;
    auto entry = manager.ScheduleOnce(1.0f, [&](IScheduleEntry& e) {
        expiredWhenCalled = e.IsExpired();
        ++fired;
    });
    EXPECT_FLOAT_EQ(entry->Duration(), 1.0f);
    manager.ProcessUpdate(0.4f);
    manager.ProcessUpdate(0.4f);
    EXPECT_EQ(fired, 0);
    // The elapsed time goes 0.4, 0.8, 1.2, so the third update is the first to pass the delay of
    // 1.
    manager.ProcessUpdate(0.4f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(expiredWhenCalled);
    EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(SchedulerFixture, ZeroDelayFiresOnTheNextUpdateNotInsideScheduleOnce) {
    int fired = 0;
    auto entry = manager.ScheduleOnce(0.0f, [&](IScheduleEntry&) { ++fired; });
    EXPECT_EQ(fired, 0);
    manager.ProcessUpdate(0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(entry->Elapsed(), 0.25f);
    // A repeating entry reports a duration of 0 whatever its interval; only the one-shot above
    // reports its delay.
    EXPECT_FLOAT_EQ(manager.Schedule(1.0f, {})->Duration(), 0.0f);
}

TEST_F(SchedulerFixture, EntryScheduledByACallbackStartsNextUpdate) {
    float childElapsed = -1.0f;
    ScheduleEntryPtr child;
    manager.ScheduleOnce(0.0f, [&](IScheduleEntry&) {
        child = manager.ScheduleUpdate([&](IScheduleEntry& e, float) { childElapsed = e.Elapsed(); });
    });
    manager.ProcessUpdate(1.0f);
    // The child was added during the update that just ended, so that update's delta of 1.0 must
    // not count towards its elapsed time.
    EXPECT_FLOAT_EQ(child->Elapsed(), 0.0f);
    // Only the child is counted, because the one-shot that created it left at the end of the
    // update.
    EXPECT_EQ(manager.Count(), 1u);
    manager.ProcessUpdate(0.5f);
    EXPECT_FLOAT_EQ(childElapsed, 0.5f);
}

TEST_F(SchedulerFixture, CallbackRemovingALaterEntryStopsItAtOnce) {
    ScheduleEntryPtr later;
    // The callback reads the variable by reference, and it is assigned only after this call. That
    // works because a callback first runs in an update, never inside Schedule.
    manager.Schedule(0.0f, [&](IScheduleEntry&) {
        log.push_back("first");
        manager.Remove(later->Id());
    });
    later = Ticker(manager, "later");
    EXPECT_EQ(Step(), (Log{"first"}));
    // Removal comes before the later slot is reached, so that entry neither fires nor receives
    // this update's delta.
    EXPECT_FLOAT_EQ(later->Elapsed(), 0.0f);
    EXPECT_TRUE(later->IsExpired());
    EXPECT_EQ(manager.Count(), 1u);
}

TEST_F(SchedulerFixture, RemovingAnEntryScheduledInTheSameUpdateCancelsIt) {
    manager.ScheduleOnce(0.0f, [&](IScheduleEntry&) {
        auto doomed = Ticker(manager, "doomed");
        // The entry has not joined the table yet, so removal by id must also find entries still
        // waiting to join.
        manager.Remove(doomed->Id());
    });
    Step();
    EXPECT_EQ(manager.Count(), 0u);
    EXPECT_EQ(Step(), Log{});
}

TEST_F(SchedulerFixture, ClearInsideACallbackStopsTheRestAndDropsNewEntries) {
    manager.Schedule(0.0f, [&](IScheduleEntry&) {
        log.push_back("clearer");
        Ticker(manager, "new");
        // Clearing here must reach three kinds of entry: the one now running, the one in a later
        // slot and the one still waiting to join.
        manager.Clear();
    });
    Ticker(manager, "other");
    EXPECT_EQ(Step(), (Log{"clearer"}));
    EXPECT_EQ(manager.Count(), 0u);
    EXPECT_EQ(Step(), Log{});
}

TEST_F(SchedulerFixture, SlotOrderReusesTheLatestVacancy) {
    auto a = Ticker(manager, "A");
    auto b = Ticker(manager, "B");
    auto c = Ticker(manager, "C");
    b->Clear();
    Ticker(manager, "D");
    // D takes the middle slot that B vacated, so it runs before C although it was scheduled last.
    EXPECT_EQ(Step(), (Log{"A", "D", "C"}));
}

TEST_F(SchedulerFixture, AClearedTableReusesItsVacanciesUntilItStartsOver) {
    for (const char* name : {"A", "B", "C"}) Ticker(manager, name);
    manager.Clear();
    for (const char* name : {"D", "E", "F"}) Ticker(manager, name);
    // Vacancies are reused last-freed first. Clearing frees the slots of A, B and C in order, so D
    // takes the third, E the second and F the first, and the update walks them front to back.
    EXPECT_EQ(Step(), (Log{"F", "E", "D"}));

    manager.StartOver();  // refused while entries remain
    EXPECT_EQ(Step(), (Log{"F", "E", "D"}));
    manager.Clear();
    // Starting over works only on an empty table, hence the Clear just before it. It forgets the
    // vacancies, so new entries fill the slots from the front again.
    manager.StartOver();
    for (const char* name : {"G", "H", "I"}) Ticker(manager, name);
    EXPECT_EQ(Step(), (Log{"G", "H", "I"}));
}

TEST_F(SchedulerFixture, ThrowingCallbackLeavesTheManagerUsable) {
    manager.Schedule(0.0f, [&](IScheduleEntry&) {
        Ticker(manager, "added-before-throw");
        throw std::runtime_error("callback failed");
    });
    Ticker(manager, "after");
    EXPECT_THROW(manager.ProcessUpdate(1.0f), std::runtime_error);
    // Not left locked: a new entry outside an update joins at once.
    Ticker(manager, "fresh");
    // The four are the throwing entry, the one it added before throwing, \"after\" and \"fresh\".
    // An exception neither removes the repeating entry nor loses the one waiting to join.
    EXPECT_EQ(manager.Count(), 4u);
}

TEST_F(SchedulerFixture, NestedProcessUpdateIsRefused) {
    manager.ScheduleOnce(0.0f, [&](IScheduleEntry&) { manager.ProcessUpdate(1.0f); });
    EXPECT_THROW(manager.ProcessUpdate(1.0f), std::logic_error);
    // The refusal must not leave the manager marked as updating. The one-shot had expired before
    // its action ran, so it does not fire again and nest a second time.
    EXPECT_NO_THROW(manager.ProcessUpdate(1.0f));
}

TEST_F(SchedulerFixture, EntryOutlivingItsManagerClearsHarmlessly) {
    ScheduleEntryPtr kept;
    {
        ScheduleManager temporary;
        kept = temporary.Schedule(1.0f, {});
    }
    // The entry is still held here after its manager is destroyed, so clearing it must not reach
    // back into that manager.
    kept->Clear();
    SUCCEED();
}

TEST_F(SchedulerFixture, ManagedViewsCancelOnlyTheirOwnTimers) {
    auto view = ScheduleManagerExtensions::ToManaged(manager);
    auto otherView = ScheduleManagerExtensions::ToManaged(manager);
    Ticker(manager, "owner");
    Ticker(*view, "view");
    Ticker(*otherView, "other-view");
    int onceFired = 0;
    view->ScheduleOnce(0.0f, [&](IScheduleEntry&) { ++onceFired; });
    view->ProcessUpdate(5.0f);  // views never advance time
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(Step(), (Log{"owner", "view", "other-view"}));
    EXPECT_EQ(onceFired, 1);
    // The cast is valid because ToManaged builds this concrete type, and it gives access to the
    // view's own count of timers.
    auto& managed = static_cast<Orvane::Internal::ManagedScheduleManager&>(*view);
    EXPECT_EQ(managed.Count(), 1u) << "a fired one-shot is forgotten";
    view->Clear();
    // Clearing a view cancels the timers made through it and leaves those of the owner and of the
    // other view running.
    EXPECT_EQ(Step(), (Log{"owner", "other-view"}));
}

TEST_F(SchedulerFixture, ViewsOneShotFiringAfterTheViewIsGoneIsSafe) {
    int fired = 0;
    {
        auto view = ScheduleManagerExtensions::ToManaged(manager);
        view->ScheduleOnce(0.0f, [&](IScheduleEntry&) { ++fired; });
    }
    // Destroying a view does not cancel its timers. The one-shot still fires from the manager, and
    // its bookkeeping must cope with the view being gone.
    Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerFixture, IdOnlyFormsAnswerTheId) {
    std::vector<int> ids;
    const int id = ScheduleManagerExtensions::ScheduleOnce(manager, 0.0f, [&](int fired) { ids.push_back(fired); });
    Step();
    EXPECT_EQ(ids, std::vector<int>{id});
}

TEST_F(SchedulerFixture, ScheduleOnceAsyncCompletesWhenTheOneShotFires) {
    auto fires = ScheduleManagerExtensions::ScheduleOnceAsync(manager, 1.0f);
    auto removed = ScheduleManagerExtensions::ScheduleOnceAsync(manager, 1.0f);
    // Ids start at 0 in a fresh manager, so 1 is the second timer, the one behind the second task.
    manager.Remove(1);
    manager.ProcessUpdate(0.5f);
    EXPECT_FALSE(fires.IsCompleted());
    manager.ProcessUpdate(0.5f);
    ASSERT_TRUE(fires.IsCompleted());
    EXPECT_EQ(fires.Result()->Id(), 0);
    // Removing the timer does not complete the task, so a caller awaiting it is not resumed by the
    // removal.
    EXPECT_FALSE(removed.IsCompleted());
}

}  // namespace
