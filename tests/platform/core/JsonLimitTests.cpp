/*
 * Checks the limits around JSON parsing: nesting depth, NUL bytes, and the length of excerpts.
 * TryParseJson returns an empty optional on refusal and puts the reason into the optional error
 * string. Very large inputs show that neither depth nor size gets past these limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Json.h"

namespace {

// Wraps the inner text in depth pairs of brackets: Nested(2) gives [[1]].
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonLimitTest, NestingUpToTheLimitParsesAndDeeperIsRefusedWithItsReason) {
    // Exactly the limit must pass and one level more must fail, which fixes the boundary on both
    // sides.
    ASSERT_TRUE(engine::TryParseJson(Nested(engine::MaxJsonDepth)).has_value());
    std::string error;
    EXPECT_FALSE(engine::TryParseJson(Nested(engine::MaxJsonDepth + 1), &error).has_value());
    EXPECT_NE(error.find("levels deep"), std::string::npos) << error;
    // Far deeper than any stack could take if the parse or the value's destruction recursed.
    EXPECT_FALSE(engine::TryParseJson(Nested(1'000'000)).has_value());
    std::string objects;
    for (int i = 0; i < 100'000; ++i) objects += "{\"a\":";
    EXPECT_FALSE(engine::TryParseJson(objects + "1" + std::string(100'000, '}')).has_value());
    // Brackets inside strings are no nesting.
    EXPECT_TRUE(engine::TryParseJson("[\"" + std::string(100'000, '[') + "\"]").has_value());
}

TEST(JsonLimitTest, BuildsTheSameValueAsThePlainParser) {
    // Covers the cases where a parser could differ: a repeated key, the largest unsigned 64-bit
    // number, an escaped character and empty containers.
    const std::string text =
        R"({"z":1,"a":[true,null,{"b":[]},-3,2.5,18446744073709551615],"m":"\u00e9","z":2,"e":{}})";
    const auto parsed = engine::TryParseJson(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, engine::Json::parse(text));
    // The dumped text is compared too, since numbers of different kinds can compare equal.
    EXPECT_EQ(engine::DumpJson(*parsed), engine::Json::parse(text).dump());
}

TEST(JsonLimitTest, RefusesANulByteInsteadOfDroppingWhatFollows) {
    std::string error;
    // The explicit length of 15 (7 + 1 + 7) carries the NUL and the second object into the string;
    // without it the text would end at the NUL.
    EXPECT_FALSE(engine::TryParseJson(std::string("{\"a\":1}\0{\"b\":2}", 15), &error).has_value());
    EXPECT_NE(error.find("NUL"), std::string::npos) << error;
    EXPECT_FALSE(engine::TryParseJson(std::string("\"a\0b\"", 5)).has_value());
    EXPECT_FALSE(engine::TryParseJson("[1, 2", &error).has_value());
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

TEST(JsonLimitTest, ExcerptsStayShortEscapedAndWhole) {
    EXPECT_EQ(engine::JsonExcerpt(engine::Json::parse(R"({"a":[1,"x"]})")), R"({"a":[1,"x"]})");
    const engine::Json huge = engine::Json::array({std::string(10'000'000, 'x'), 2});
    const std::string excerpt = engine::JsonExcerpt(huge);
    EXPECT_LE(excerpt.size(), 84u);
    EXPECT_EQ(excerpt.rfind("[\"xxx", 0), 0u);
    EXPECT_EQ(excerpt.substr(excerpt.size() - 3), "...");

    engine::Json many = engine::Json::array();
    for (int i = 0; i < 100'000; ++i) many.push_back(i);
    EXPECT_LE(engine::JsonExcerpt(many).size(), 84u);

    // A value built in code may nest deeper than any parsed one; the excerpt stops at the limit.
    engine::Json deep = 1;
    for (int i = 0; i < 1000; ++i) deep = engine::Json::array({std::move(deep)});
    // 1000 levels take about 2000 characters, well under the 10'000 allowed, so it is depth and
    // not length that cuts this excerpt.
    EXPECT_NE(engine::JsonExcerpt(deep, 10'000).find("[...]"), std::string::npos);

    // The NUL is added as a char, because a NUL inside a literal would end the text there.
    const std::string raw = std::string("bell\x07 nul") + '\0' + "\xff" + std::string(100'000'000, 'w');
    const std::string text = engine::TextExcerpt(raw);
    EXPECT_LE(text.size(), 70u);
    EXPECT_EQ(text.rfind("\"bell\\u0007 nul\\u0000", 0), 0u) << text;
    // The dots stand inside the closing quote, so a shortened excerpt is still a closed string.
    EXPECT_EQ(text.substr(text.size() - 4), "...\"");
    EXPECT_EQ(engine::TextExcerpt("up"), "\"up\"");
    EXPECT_LE(engine::TextExcerpt(std::string(1000, '\x01')).size(), 70u);
}

}  // namespace
