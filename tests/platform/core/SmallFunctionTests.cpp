#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/SmallFunction.h"

namespace {

using Action = engine::SmallFunction<void(), 48>;

// Counts the live copies of a captured value, so a leaked or doubly destroyed target shows.
struct Tracked {
    explicit Tracked(int* live) : live(live) { ++*live; }
    Tracked(const Tracked& other) : live(other.live) { ++*live; }
    Tracked(Tracked&& other) noexcept : live(other.live) { ++*live; }
    ~Tracked() { --*live; }
    Tracked& operator=(const Tracked&) = delete;
    int* live;
};

// Copies, moves, assignments and drops of one target kind, checked through the live count.
template <class MakeTarget>
void CheckLifetimes(MakeTarget make) {
    int live = 0;
    int calls = 0;
    {
        Action a = make(&live, &calls);
        EXPECT_EQ(live, 1);
        Action b = a;  // copy
        EXPECT_EQ(live, 2);
        Action c = std::move(a);  // the moved-from one is empty
        EXPECT_FALSE(a);
        EXPECT_EQ(live, 2);
        b = c;  // copy assignment drops b's old target
        EXPECT_EQ(live, 2);
        Action& alias = b;
        b = std::move(alias);  // self-move keeps it
        EXPECT_TRUE(b);
        b();
        c();
        EXPECT_EQ(calls, 2);
        c = nullptr;
        EXPECT_FALSE(c);
        EXPECT_EQ(live, 1);
        a = std::move(b);
        EXPECT_EQ(live, 1);
        a();
        EXPECT_EQ(calls, 3);
    }
    EXPECT_EQ(live, 0);
}

TEST(SmallFunctionTest, InlineAndHeapTargetsLiveExactlyAsLongAsTheirHolders) {
    auto small = [](int* live, int* calls) { return [t = Tracked(live), calls] { ++*calls; }; };
    auto large = [](int* live, int* calls) {
        return [t = Tracked(live), calls, padding = std::array<char, 64>{}] { *calls += 1 + padding[0]; };
    };
    static_assert(Action::StoresInline<decltype(small(nullptr, nullptr))>);
    static_assert(!Action::StoresInline<decltype(large(nullptr, nullptr))>);
    CheckLifetimes(small);
    CheckLifetimes(large);
}

TEST(SmallFunctionTest, EmptyOnesAnswerFalseAndThrowWhenCalled) {
    Action empty;
    Action fromNull = nullptr;
    void (*none)() = nullptr;
    Action fromNullPointer = none;
    EXPECT_FALSE(empty);
    EXPECT_FALSE(fromNull);
    EXPECT_FALSE(fromNullPointer);
    EXPECT_THROW(empty(), std::bad_function_call);
    Action copy = empty;
    EXPECT_FALSE(copy);
}

TEST(SmallFunctionTest, PassesArgumentsAndResultsAndKeepsTargetState) {
    engine::SmallFunction<std::string(std::string, int), 32> join = [](std::string text, int n) {
        return text + std::to_string(n);
    };
    EXPECT_EQ(join("a", 1), "a1");
    // A const call may change the target's own state, as with std::function.
    const engine::SmallFunction<int(), 16> counter = [n = 0]() mutable { return ++n; };
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(counter(), 2);
    // Move-only arguments are forwarded, not copied; a result is dropped for a void signature.
    engine::SmallFunction<int(std::unique_ptr<int>), 16> take = [](std::unique_ptr<int> p) { return *p; };
    EXPECT_EQ(take(std::make_unique<int>(7)), 7);
    int seen = 0;
    engine::SmallFunction<void(int), 16> drop = [&seen](int n) { return seen = n; };
    drop(3);
    EXPECT_EQ(seen, 3);
}

TEST(SmallFunctionTest, HoldsAStdFunctionAndConvertsToOne) {
    int calls = 0;
    engine::SmallFunction<void(), 32> wrapped = std::function<void()>([&calls] { ++calls; });
    wrapped();
    std::function<void()> back = wrapped;
    back();
    EXPECT_EQ(calls, 2);
}

}  // namespace
