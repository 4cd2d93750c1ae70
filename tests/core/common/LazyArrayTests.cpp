/*
 * Exercises an array that forwards adds and removes to its owner's callbacks, at once when
 * unlocked and through a queue while locked. The fixture plays the owner: its callbacks change a
 * map and write a log, and the tests compare that log to see which commands ran and in what order.
 * After a lock, the queue is applied by Unlock followed by Process.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/common/LazyArray.h"

namespace {

using Array = Orvane::LazyArray<int, std::string>;

// The owner's store plus a log of every adder and remover call.
class LazyArrayFixture : public ::testing::Test {
protected:
    std::map<int, std::string> store;
    std::vector<std::string> log;
    // The log entry and the store change come before the hook, so a hook that throws or issues
    // further commands finds this add already recorded.
    Array array{[this](const int& key, std::string data) {
                    log.push_back("add " + std::to_string(key) + " " + data);
                    store[key] = data;
                    if (onAdd) onAdd(key);
                },
                [this](const int& key) {
                    log.push_back("remove " + std::to_string(key));
                    store.erase(key);
                }};
    // Optional hook run at the end of the adder. It is declared after the array, which works
    // because the lambda reads it only when called, not while the fixture is being built.
    std::function<void(int)> onAdd;

    void UnlockAndProcess() {
        array.Unlock();
        array.Process();
    }
    using Log = std::vector<std::string>;
};

TEST_F(LazyArrayFixture, UnlockedChangesApplyBeforeReturning) {
    array.Add(1, "a");
    EXPECT_EQ(log, (Log{"add 1 a"}));
    array.Remove(1);
    EXPECT_EQ(log, (Log{"add 1 a", "remove 1"}));
}

TEST_F(LazyArrayFixture, LockedPairsCancelOut) {
    store[2] = "old";
    array.Lock();
    array.Add(1, "a");
    array.Remove(1);
    // Key 2 is already in the store, so this remove and the add after it cancel out. The adder
    // never sees "b" and the stored "old" stays.
    array.Remove(2);
    array.Add(2, "b");
    UnlockAndProcess();
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(store.at(2), "old");
}

TEST_F(LazyArrayFixture, LockedRepeatedAddsKeepTheFirstData) {
    array.Lock();
    array.Add(3, "a");
    array.Add(3, "b");
    array.Add(4, "x");
    array.Remove(4);
    // Key 4 was added with "x" and cancelled by the remove. Adding it again brings the command
    // back with its first data, so the log shows "x", not "y".
    array.Add(4, "y");
    UnlockAndProcess();
    EXPECT_EQ(log, (Log{"add 3 a", "add 4 x"}));
}

// The key sets reuse the nodes of earlier commands: after many of them, the pending sets still
// cancel, repeat and keep data exactly as on a fresh array.
TEST_F(LazyArrayFixture, ReusedKeyNodesKeepTheCommandRules) {
    // Runs 300 adds and 300 removes unlocked, so they apply at once and leave no key pending
    // before the real sequence starts.
    for (int round = 0; round < 3; ++round) {
        for (int key = 0; key < 100; ++key) array.Add(key, "w");
        for (int key = 0; key < 100; ++key) array.Remove(key);
    }
    log.clear();
    store[2] = "old";
    array.Lock();
    array.Add(1, "a");
    array.Remove(1);
    array.Remove(2);
    array.Add(2, "b");
    array.Add(3, "a");
    array.Add(3, "b");
    array.Add(4, "x");
    array.Remove(4);
    array.Add(4, "y");
    array.Remove(5);
    UnlockAndProcess();
    EXPECT_EQ(log, (Log{"add 3 a", "add 4 x", "remove 5"}));
    EXPECT_EQ(store.at(2), "old");
}

TEST_F(LazyArrayFixture, NestedLocksHoldUntilTheLastUnlock) {
    array.Lock();
    array.Lock();
    array.Add(1, "a");
    // Two locks and one unlock leave a count of 1, so this Process must apply nothing.
    UnlockAndProcess();
    EXPECT_EQ(log, Log{});
    array.Unlock();
    EXPECT_EQ(log, Log{}) << "Unlock alone applies nothing";
    array.Process();
    EXPECT_EQ(log, (Log{"add 1 a"}));
}

TEST_F(LazyArrayFixture, UnlockWithoutLockLeavesItUnlocked) {
    array.Unlock();
    // The count is not held at zero: it drops to -1, and a negative count still reads as unlocked.
    EXPECT_EQ(array.LockCount(), -1);
    EXPECT_FALSE(array.IsLocked());
    array.Add(1, "a");
    EXPECT_EQ(log, (Log{"add 1 a"}));
}

TEST_F(LazyArrayFixture, ClearCancelsPendingAddsOnly) {
    array.Lock();
    array.Add(4, "a");
    array.Clear();
    // Issued after the Clear with no add of key 5 pending, so it stays queued and is the one
    // command that runs.
    array.Remove(5);
    UnlockAndProcess();
    EXPECT_EQ(log, (Log{"remove 5"}));
}

TEST_F(LazyArrayFixture, AdderAddingRunsAfterItReturnsInTheSameProcess) {
    onAdd = [this](int key) {
        if (key == 1) {
            // Called from inside the adder for key 1, this add is queued rather than nested. The
            // log therefore shows the adder returning before "add 6 c".
            array.Add(6, "c");
            log.push_back("adder 1 returns");
        }
    };
    array.Add(1, "a");
    EXPECT_EQ(log, (Log{"add 1 a", "adder 1 returns", "add 6 c"}));
}

TEST_F(LazyArrayFixture, ScopedLockSurvivesAThrowingWalk) {
    EXPECT_THROW(
        {
            Array::ScopedLock lock(array);
            array.Add(1, "a");
            throw std::runtime_error("walk failed");
        },
        std::runtime_error);
    // The lock's destructor ran while the exception unwound, so the count is back to 0. The add
    // made under the lock is still pending until Process.
    EXPECT_EQ(array.LockCount(), 0);
    array.Process();
    EXPECT_EQ(log, (Log{"add 1 a"}));
}

TEST_F(LazyArrayFixture, ThrowingAdderLeavesTheCountRestoredAndTheRestQueued) {
    onAdd = [](int key) {
        if (key == 1) throw std::runtime_error("adder failed");
    };
    array.Lock();
    array.Add(1, "a");
    array.Add(2, "b");
    array.Unlock();
    EXPECT_THROW(array.Process(), std::runtime_error);
    EXPECT_EQ(array.LockCount(), 0);
    // Key 1 was taken off the queue before its adder threw, so this second Process runs only key 2
    // and does not repeat key 1.
    array.Process();
    EXPECT_EQ(log, (Log{"add 1 a", "add 2 b"}));
}

// The queue keeps its storage and starts over when it runs dry: commands that an adder queues
// while earlier ones wait still run in issue order, across many refills.
TEST_F(LazyArrayFixture, QueuedCommandsRunInIssueOrderAcrossRefills) {
    Log expected;
    onAdd = [this](int key) {
        // In the first round the adder for key 3 removes key 2, and in the next the adder for 13
        // removes 12.
        if (key % 10 == 3) array.Remove(key - 1);
    };
    for (int round = 0; round < 50; ++round) {
        const int base = round * 10;
        array.Lock();
        for (int k = base + 1; k <= base + 3; ++k) array.Add(k, "r");
        array.Unlock();
        array.Process();
        // The third one's adder removes the second, queued behind the adds.
        for (int k = base + 1; k <= base + 3; ++k) expected.push_back("add " + std::to_string(k) + " r");
        expected.push_back("remove " + std::to_string(base + 2));
    }
    EXPECT_EQ(log, expected);
    // Each of the 50 rounds adds three keys and removes one, which leaves 50 * 2 = 100.
    EXPECT_EQ(store.size(), 100u);
}

}  // namespace
