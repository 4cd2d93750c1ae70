/*
 * Pins down the text Format produces: arguments inserted by index, digit patterns after a colon,
 * and braces that form no valid placeholder left as written. Nothing is expected to throw; bad
 * input shows up unchanged in the result.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using engine::Format;

TEST(FormatTest, InsertsArgumentsByIndex) {
    EXPECT_EQ(Format("{0}: {1}ms", "Initialize App.Service", 12), "Initialize App.Service: 12ms");
    EXPECT_EQ(Format("{1}{0}{1}", 'a', std::string("b")), "bab");
    EXPECT_EQ(Format("{0} {1} {2} {3}", 1.5f, 2.0, true, -7LL), "1.5 2 True -7");
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    // This value needs 64 bits, more than a double holds exactly, so integers must not pass
    // through floating point.
    EXPECT_EQ(Format("{0}", std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(FormatTest, DigitPatterns) {
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    };
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A result of zero drops its sign,
    // so -0.4 gives 0. A # digit appears only when needed: 1.5 stays 1.5 under 0.0#, while 1.256
    // becomes 1.26.
    const Case cases[] = {
        {"{0:0}", 59.4, "59"},    {"{0:0}", 59.5, "60"},       {"{0:0}", 2.5, "3"},    {"{0:0}", -2.5, "-3"},
        {"{0:0}", -0.4, "0"},     {"{0:00}", 5, "05"},         {"{0:00}", 123, "123"}, {"{0:0.0}", 2.25, "2.3"},
        {"{0:0.0}", 0.15, "0.2"}, {"{0:0.0}", 9.96, "10.0"},   {"{0:0.0}", 3, "3.0"},  {"{0:0.00}", 0.004, "0.00"},
        {"{0:0.0#}", 1.5, "1.5"}, {"{0:0.0#}", 1.256, "1.26"}, {"{0:#}", 0.2, "0"},    {"{0:000}", -7, "-007"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
    EXPECT_EQ(Format("{0:0}:{1:00}", 4, 7), "4:07");
    EXPECT_EQ(Format("{0:0.0}", 2.45f), "2.5");  // 2.45f is 2.4500000477: cut to 7 digits first
    EXPECT_EQ(Format("{0:0}", 12345678901LL), "12345678901");
    // The magnitude of this value does not fit in a long long, so plain negation would overflow.
    EXPECT_EQ(Format("{0:0}", std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(Format("{0:0}", std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(Format("{0:00}", "text"), "text");
}

TEST(FormatTest, BracesAndBadPlaceholdersAreKept) {
    EXPECT_EQ(Format("{{0}} is {0}", 1), "{0} is 1");
    // Index 1 has no argument, so its placeholder stays while {0} is still filled in.
    EXPECT_EQ(Format("{1} and {0}", "only"), "{1} and only");
    EXPECT_EQ(Format("{name} {-1} {} {0", 5), "{name} {-1} {} {0");
    // The index is too large for a 64-bit integer and must not wrap round to a valid one.
    EXPECT_EQ(Format("{99999999999999999999}", 5), "{99999999999999999999}");
    EXPECT_EQ(Format("a}b"), "a}b");
    // An argument holding placeholders is inserted as plain text.
    EXPECT_EQ(Format("{0}{1}", "{1}", "x"), "{1}x");
}

}  // namespace
