#include "platform/core/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Time.h"

namespace {

using engine::Task;
using engine::TaskCompletionSource;

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FrameClock::Reset(); }
    void TearDown() override { engine::FrameClock::Reset(); }
};

Task<int> AddOne(Task<int> input) { co_return (co_await input) + 1; }

Task<> Record(Task<int> input, std::vector<std::string>& log, std::string name) {
    try {
        const int value = co_await input;
        log.push_back(name + "=" + std::to_string(value));
    } catch (const std::exception& error) {
        log.push_back(name + "!" + error.what());
    }
}

Task<> WaitDelay(float seconds, std::vector<std::string>& log, std::string name) {
    co_await engine::Delay(seconds);
    log.push_back(name);
}

TEST_F(TaskTest, StartsEagerlyAndCompletesThroughCompletionSource) {
    TaskCompletionSource<int> source;
    bool started = false;
    auto body = [&]() -> Task<int> {
        started = true;
        co_return co_await source.GetTask();
    };
    Task<int> task = body();
    EXPECT_TRUE(started);
    EXPECT_FALSE(task.IsCompleted());
    Task<int> next = AddOne(task);
    source.SetResult(41);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 41);
    EXPECT_EQ(next.Result(), 42);
}

TEST_F(TaskTest, AwaitersResumeInOrderAndDelaysFollowTheClock) {
    std::vector<std::string> log;
    TaskCompletionSource<int> source;
    Record(source.GetTask(), log, "a");
    Record(source.GetTask(), log, "b");
    WaitDelay(0.5f, log, "late");
    WaitDelay(0.25f, log, "early");
    source.SetResult(7);
    engine::FrameClock::Step(0.25f);
    engine::FrameClock::Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a=7", "b=7", "early", "late"}));
}

}  // namespace
