/*
 * Pins down how JsonReader turns members of a parsed object into C++ values and which faults it
 * records on the way. A read either writes its output and succeeds, or leaves the output alone;
 * the faults gather in the reader, in order, until they are logged. Most single-value cases go
 * through ReadV, which uses a fresh reader per call, while the later tests keep one reader across
 * several reads to show how paths and faults build up.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/json/JsonReader.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"

namespace Sample {

enum class Colour { Red, Green };

// Sits in the enum's own namespace, where argument-dependent lookup can find it from a template
// that is handed a Colour. An unknown name returns false and leaves value as it was.
inline bool TryParse(std::string_view name, Colour& value) {
    if (name == "Red") {
        value = Colour::Red;
        return true;
    }
    if (name == "Green") {
        value = Colour::Green;
        return true;
    }
    return false;
}

}  // namespace Sample

namespace {

using Orvane::JsonFault;
using Orvane::JsonReader;
using Sample::Colour;

// The parse result is dereferenced unchecked, so text must be well-formed JSON; bad input in these
// tests means a wrong kind or range, not broken syntax.
engine::Json Parse(std::string_view text) { return *engine::TryParseJson(text); }

// Reads member "v" of text into a T that starts as start; returns the value and the faults.
template <class T>
std::pair<T, std::vector<JsonFault>> ReadV(std::string_view text, T start) {
    JsonReader reader;
    // start is a by-value copy that acts as both default and output, so the returned value shows
    // whether the reader wrote to it.
    reader.Required(Parse(text), "v", start);
    return {start, reader.Faults()};
}

TEST(JsonReader, ReadsEachKindAndKeepsTheDefaultOnAWrongOne) {
    EXPECT_EQ(ReadV(R"({"v": true})", false).first, true);
    EXPECT_EQ(ReadV(R"({"v": -7})", 0).first, -7);
    // A whole number is accepted for a float, but the reverse fails: 1.5 read into an int is a
    // fault, not a rounding.
    EXPECT_EQ(ReadV(R"({"v": 2})", 0.5f).first, 2.0f);
    EXPECT_EQ(ReadV(R"({"v": "x"})", std::string("d")).first, "x");
    EXPECT_EQ(ReadV(R"({"v": "Green"})", Colour::Red).first, Colour::Green);
    EXPECT_EQ(ReadV(R"({"v": [1, 2]})", std::vector<int>{}).first, (std::vector<int>{1, 2}));

    struct Case {
        const char* text;
        const char* message;
    };
    // The last two numbers lie one step outside the int range, above 2147483647 and below
    // -2147483648, so wrapping or clamping would show up here.
    const Case ints[] = {
        {R"({"v": 1.5})", "expected a whole number, found 1.5"},
        {R"({"v": true})", "expected a whole number, found true"},
        {R"({"v": 2147483648})", "expected a whole number in the 32-bit range, found 2147483648"},
        {R"({"v": -2147483649})", "expected a whole number in the 32-bit range, found -2147483649"},
    };
    for (const Case& c : ints) {
        auto [value, faults] = ReadV(c.text, 9);
        EXPECT_EQ(value, 9) << c.text;
        EXPECT_EQ(faults, (std::vector<JsonFault>{{"v", c.message}})) << c.text;
    }
    // 1e39 is a fine double but exceeds the largest float, about 3.4e38; it has to be refused
    // before narrowing could turn it into infinity.
    EXPECT_EQ(ReadV(R"({"v": 1e39})", 0.5f),
              std::make_pair(0.5f, std::vector<JsonFault>{{"v", "expected a number in the float range, found 1e+39"}}));
    EXPECT_EQ(ReadV(R"({"v": 1})", true).second, (std::vector<JsonFault>{{"v", "expected true or false, found 1"}}));
    EXPECT_EQ(ReadV(R"({"v": 5})", std::string("d")).first, "d");
    EXPECT_EQ(ReadV(R"({"v": "Blue"})", Colour::Green),
              std::make_pair(Colour::Green, std::vector<JsonFault>{{"v", "unknown value \"Blue\""}}));
}

TEST(JsonReader, AVectorWithABadElementStaysWholeAndNamesTheElement) {
    // Reading goes on past the first bad element, so both [1] and [3] are named. The good elements
    // 1 and 3 are thrown away with them, and the output keeps its starting {7}.
    auto [value, faults] = ReadV(R"({"v": [1, "two", 3, null]})", std::vector<int>{7});
    EXPECT_EQ(value, std::vector<int>{7});
    EXPECT_EQ(faults, (std::vector<JsonFault>{{"v[1]", "expected a whole number, found \"two\""},
                                              {"v[3]", "expected a whole number, found null"}}));
}

TEST(JsonReader, RequiredReportsMissingMembersOptionalDoesNot) {
    const engine::Json data = Parse(R"({"a": null, "b": "x"})");
    JsonReader reader;
    int a = 1;
    int c = 2;
    // Both reads fail, but the messages tell a member that is present as null from one that is
    // absent.
    EXPECT_FALSE(reader.Required(data, "a", a));
    EXPECT_FALSE(reader.Required(data, "c", c));
    EXPECT_EQ(reader.Faults(), (std::vector<JsonFault>{{"a", "missing (null)"}, {"c", "missing"}}));

    JsonReader optional;
    // For an optional member null counts as absent: the call returns false, so the caller knows
    // the default stands, and no fault is added.
    EXPECT_FALSE(optional.Optional(data, "a", a));
    EXPECT_FALSE(optional.Optional(data, "c", c));
    EXPECT_TRUE(optional.Clean());
    EXPECT_FALSE(optional.Optional(data, "b", c)) << "a wrong kind is still a fault";
    EXPECT_EQ(optional.Faults().size(), 1u);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 2);
}

TEST(JsonReader, PathsFollowNestedScopesAndChecks) {
    const engine::Json data = Parse(R"({"monsters": [{"count": 2}, {"count": -1}, 5]})");
    JsonReader reader;
    const engine::Json* monsters = reader.RequiredArray(data, "monsters");
    ASSERT_NE(monsters, nullptr);
    std::vector<int> counts;
    for (std::size_t i = 0; i < monsters->size(); ++i) {
        // While the scope lives, its path is put in front of the member names, so the -1 is
        // reported as monsters[1].count. The third element is no object, so its fault names the
        // element itself, monsters[2].
        JsonReader::FieldScope scope(reader, reader.ElementPath("monsters", i));
        int count = 0;
        if (reader.RequiredNonNegative((*monsters)[i], "count", count)) {
            counts.push_back(count);
        }
    }
    EXPECT_EQ(counts, std::vector<int>{2});
    EXPECT_EQ(reader.Faults(), (std::vector<JsonFault>{{"monsters[1].count", "must not be negative (is -1)"},
                                                       {"monsters[2]", "expected an object, found 5"}}));
    EXPECT_EQ(reader.FieldPath("x"), "x") << "the scope ends with its block";

    float speed = 0.0f;
    // Zero fails the positive check, although the non-negative one would let it through.
    EXPECT_FALSE(reader.RequiredPositive(Parse(R"({"speed": 0})"), "speed", speed));
    EXPECT_EQ(reader.Faults().back(), (JsonFault{"speed", "must be above 0 (is 0.0)"}));
}

TEST(JsonReader, LogsEveryFaultInOneLineAndStartsClean) {
    engine::ConsoleCapture console;
    JsonReader reader;
    reader.LogFaults("Nothing");
    EXPECT_EQ(console.Lines().size(), 0u);

    bool on = false;
    reader.Required(Parse(R"({"on": 3})"), "on", on);
    // A fault with an empty path is printed without a name or colon. The line is built as the
    // title, ": ", the faults joined by "; ", then the suffix as given.
    reader.Report("", "is odd");
    reader.LogFaults("Record r", "; done");
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(console.Lines()[0].text, "Record r: on: expected true or false, found 3; is odd; done");
    // Logging also empties the fault list, so the same reader can go on to another record without
    // repeating old faults.
    EXPECT_TRUE(reader.Clean());
}

}  // namespace
