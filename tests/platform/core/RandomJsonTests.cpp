/*
 * Checks the contracts of the random number generator and of the JSON parse and dump helpers. The
 * generator is static state, so the fixture reseeds it before each random test and the loops draw
 * a repeatable sequence. The JSON test keeps no shared state.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Random.h"

namespace {

using engine::Random;

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Seed(12345u); }
};

TEST_F(RandomTest, SeedRepeatsTheSequence) {
    std::vector<int> first;
    for (int i = 0; i < 16; ++i) first.push_back(Random::Range(0, 1000));
    Random::Seed(12345u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
}

TEST_F(RandomTest, IntegerRangeExcludesTheUpperBound) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // The range holds five values, -2 to 2, and the 2000 draws must meet each of them, so a
    // generator that misses an end fails here.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range (4, 4) and a reversed one (4, 1) both give back the first argument.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    // This width is 2^32 - 1, which does not fit in an int, so computing max - min in int would
    // overflow.
    const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST_F(RandomTest, FloatRangeIncludesBothBounds) {
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Range(1.0f, 2.0f);
        ASSERT_GE(value, 1.0f);
        ASSERT_LE(value, 2.0f);
        const float unit = Random::Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
    const float reversed = Random::Range(2.0f, 1.0f);
    EXPECT_GE(reversed, 1.0f);
    EXPECT_LE(reversed, 2.0f);
}

TEST(JsonTest, TryParseNeverThrowsAndKeepsMemberOrder) {
    const auto parsed = engine::TryParseJson(R"({"z":1,"a":[true,null],"m":"\u00e9"})");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(engine::DumpJson(*parsed), "{\"z\":1,\"a\":[true,null],\"m\":\"\xc3\xa9\"}");
    // In turn: no text, a cut-off object, text after a complete value, a missing member value, and
    // a byte that is not valid UTF-8.
    for (const char* bad : {"", "{", "null x", "{\"a\":}", "\xff"}) {
        EXPECT_FALSE(engine::TryParseJson(bad).has_value()) << bad;
    }
    // A parsed null is a filled optional holding null, distinct from the empty optional that
    // reports failure.
    EXPECT_TRUE(engine::TryParseJson("null")->is_null());
    // Invalid UTF-8 inside a string is replaced when dumping instead of throwing.
    engine::Json value = std::string("bad \xff byte");
    EXPECT_NO_THROW(engine::DumpJson(value));
}

}  // namespace
