/*
 * Checks weighted picking by replaying chosen float draws through a scripted source, and by
 * running the engine-backed source from a fixed seed. The scripted source also records the ranges
 * it was asked for, so a test can verify the total weight as well as the index that comes back.
 * The remaining cases cover lists with nothing to pick, multiple picks that zero the caller's
 * weights, and pick counts the list cannot satisfy.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/random/EngineRandomManager.h"
#include "core/random/RandomManagerExtensions.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"

namespace {

using Orvane::RandomManagerExtensions;

// Answers scripted float draws and records the ranges asked for.
class ScriptedRandom : public Orvane::IRandomManager {
public:
    std::deque<float> draws;
    std::vector<std::pair<float, float>> asked;

    int RandomInt(int from, int) override { return from; }
    float RandomFloat(float from, float to) override {
        asked.emplace_back(from, to);
        // With no script left the lower bound is returned, so tests that set no draws still get a
        // valid answer of 0 for a range starting at 0.
        if (draws.empty()) return from;
        const float d = draws.front();
        draws.pop_front();
        return d;
    }
};

TEST(WeightedRandom, DrawsMapToWeightsAtTheBoundaries) {
    const std::vector<float> weights{1.0f, 0.0f, 3.0f};
    struct Case {
        float draw;
        int index;
    };
    // The running totals of 1, 0 and 3 are 1, 1 and 4. A draw of 0.999 is below 1 and gives index
    // 0, while 1.0 already belongs to index 2 because index 1 has no width. A draw of 4.0, the
    // full total, must still give index 2.
    const Case cases[] = {{0.0f, 0}, {0.999f, 0}, {1.0f, 2}, {3.999f, 2}, {4.0f, 2}};
    for (const Case& c : cases) {
        ScriptedRandom random;
        random.draws = {c.draw};
        EXPECT_EQ(RandomManagerExtensions::WeightedRandom(random, weights), c.index) << "draw " << c.draw;
        ASSERT_EQ(random.asked.size(), 1u);
        EXPECT_FLOAT_EQ(random.asked[0].second, 4.0f);
    }
}

TEST(WeightedRandom, DrawOfTheTotalNeverLeavesTheList) {
    // Trailing zero weights: the total is reached at the last positive weight.
    const std::vector<float> weights{0.1f, 0.2f, 0.7f, 0.0f};
    ScriptedRandom random;
    // Added in list order, because a float sum can round differently when the order changes and
    // this draw is meant to hit the total itself.
    random.draws = {0.1f + 0.2f + 0.7f};
    EXPECT_EQ(RandomManagerExtensions::WeightedRandom(random, weights), 2);
}

TEST(WeightedRandom, NothingToPickAnswersMinusOne) {
    ScriptedRandom random;
    EXPECT_EQ(RandomManagerExtensions::WeightedRandom(random, std::vector<float>{}), -1);
    // An empty list still costs one draw, over the range 0 to 0, so the random sequence advances
    // even when there is nothing to pick.
    EXPECT_EQ(random.asked, (std::vector<std::pair<float, float>>{{0.0f, 0.0f}}));
    EXPECT_EQ(RandomManagerExtensions::WeightedRandom(random, std::vector<float>{0.0f, 0.0f}), -1);
    const std::vector<std::pair<float, std::string>> none{{0.0f, "a"}};
    // The pair form answers index -1 with a default-constructed value, not the value of a
    // zero-weight item.
    EXPECT_EQ(RandomManagerExtensions::WeightedRandom(random, none), (std::pair<int, std::string>{-1, ""}));
}

TEST(WeightedRandom, SeededEngineDrawsStayInRange) {
    engine::Random::Seed(1234u);
    Orvane::EngineRandomManager random;
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        // The upper bound is exclusive for integers, giving 0 to 3, whereas the float range below
        // accepts its upper bound.
        const int value = random.RandomInt(0, 4);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 4);
        seen.insert(value);
        const float f = random.RandomFloat(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        const int picked = RandomManagerExtensions::WeightedRandom(random, std::vector<float>{1.0f, 0.0f, 3.0f});
        ASSERT_TRUE(picked == 0 || picked == 2) << picked;
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(WeightedRandomMultiple, DrawsWithoutReplacementAndZeroesTheCallersWeights) {
    engine::Random::Seed(99u);
    Orvane::EngineRandomManager random;
    std::vector<std::pair<float, std::string>> items{{1.0f, "a"}, {1.0f, "b"}};
    const auto picks = RandomManagerExtensions::WeightedRandomMultiple(random, 2, items);
    ASSERT_EQ(picks.size(), 2u);
    // A picked item's weight drops to zero before the next draw, so the second pick cannot repeat
    // the first index.
    EXPECT_NE(picks[0].first, picks[1].first);
    EXPECT_EQ(items[0].first, 0.0f);
    EXPECT_EQ(items[1].first, 0.0f);

    ScriptedRandom scripted;
    // A count of zero returns before any draw, which the empty record of asked ranges confirms.
    EXPECT_TRUE(RandomManagerExtensions::WeightedRandomMultiple(scripted, 0, items).empty());
    EXPECT_TRUE(scripted.asked.empty());
}

TEST(WeightedRandomMultiple, TooManyPicksLogsThenFailsCleanly) {
    // The capture has to exist before the failing call, since the message is logged ahead of the
    // throw.
    engine::ConsoleCapture capture;
    ScriptedRandom random;
    std::vector<std::pair<float, int>> items{{1.0f, 7}};
    EXPECT_THROW(RandomManagerExtensions::WeightedRandomMultiple(random, 2, items), std::out_of_range);
    bool logged = false;
    for (const auto& line : capture.Lines()) {
        logged = logged || line.text.find("Invalid count=2 items=1") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    // A negative count is reported as an invalid argument, distinct from the out-of-range error
    // for asking for more items than exist.
    EXPECT_THROW(RandomManagerExtensions::WeightedRandomMultiple(random, -1, items), std::invalid_argument);
}

}  // namespace
