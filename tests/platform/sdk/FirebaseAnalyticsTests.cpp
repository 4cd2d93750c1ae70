/*
 * Checks that analytics calls are recorded as JSON, identically in three places: a file in the
 * data folder, the console and the in-memory list of calls. While collection is off, events leave
 * no record, but the switching itself does. Each test redirects the data folder to a temporary one
 * before its first call and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"
#include "platform/sdk/FirebaseAnalytics.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/core/Json.h"
#include "support/ProcessState.h"

namespace {

using engine::FirebaseAnalytics;
using engine::Json;

class FirebaseAnalyticsStandIn : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        // The base set-up runs first and its tear-down last, so the folder is set and cleared
        // within the process state that the base class manages.
        ProcessTest::SetUp();
        _folder = std::filesystem::temp_directory_path() /
                  ("tanks-firebase-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        engine::DataFolder::Set(_folder);
    }
    void TearDown() override {
        engine::DataFolder::Set({});
        std::filesystem::remove_all(_folder);
        ProcessTest::TearDown();
    }

    // Splitting at line ends gives one entry per call, because a line break inside a value is
    // escaped in the JSON. The "a\nb" below therefore stays within one line.
    std::vector<std::string> FileLines() const {
        std::ifstream file(engine::SdkCallLog::PathOf(FirebaseAnalytics::LogFileName));
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path _folder;
};

TEST_F(FirebaseAnalyticsStandIn, WritesEachCallAsOneJsonLineToTheFileAndTheConsole) {
    engine::ConsoleCapture console;
    FirebaseAnalytics::LogEvent("start");
    FirebaseAnalytics::LogEvent("one", "text", "a\nb");
    // The argument's exact type picks the key in the record, so the integer widths are spelled
    // out: int32 here, int64 below.
    FirebaseAnalytics::LogEvent("one", "small", std::int32_t{1});
    // 2 to the power 40 is 1099511627776, too large for 32 bits, so a narrowing on the way would
    // show.
    FirebaseAnalytics::LogEvent("one", "big", std::int64_t{1} << 40);
    FirebaseAnalytics::LogEvent("one", "half", 0.5);
    // The list form writes a "parameters" array in the given order, where the single form above
    // writes one "parameter" object.
    FirebaseAnalytics::LogEvent("many", {engine::Parameter("n", std::int64_t{7}),
                                         engine::Parameter("s", std::string("x")), engine::Parameter("d", 1.25)});

    const std::vector<std::string> expected = {
        R"({"call":"LogEvent","name":"start"})",
        R"({"call":"LogEvent","name":"one","parameter":{"name":"text","string":"a\nb"}})",
        R"({"call":"LogEvent","name":"one","parameter":{"name":"small","int32":1}})",
        R"({"call":"LogEvent","name":"one","parameter":{"name":"big","int64":1099511627776}})",
        R"({"call":"LogEvent","name":"one","parameter":{"name":"half","double":0.5}})",
        R"({"call":"LogEvent","name":"many","parameters":[{"name":"n","int64":7},{"name":"s","string":"x"},{"name":"d","double":1.25}]})",
    };
    EXPECT_EQ(FileLines(), expected);
    // Stops the test on a mismatch, because the loop indexes the console lines by the expected
    // count.
    ASSERT_EQ(console.Lines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(console.Lines()[i].text, "FirebaseAnalytics: " + expected[i]);
        EXPECT_EQ(console.Lines()[i].level, engine::LogLevel::Info);
        EXPECT_EQ(engine::DumpJson(FirebaseAnalytics::Calls()[i]), expected[i]);
    }
}

TEST_F(FirebaseAnalyticsStandIn, DropsEventsWhileCollectionIsOff) {
    engine::ConsoleCapture console;
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(false);
    // The three forms of LogEvent are tried in turn, as each of them has to respect the switch.
    FirebaseAnalytics::LogEvent("dropped");
    FirebaseAnalytics::LogEvent("dropped", "n", std::int32_t{1});
    FirebaseAnalytics::LogEvent("dropped", {engine::Parameter("n", 1.0)});
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    FirebaseAnalytics::LogEvent("kept");

    const std::vector<std::string> expected = {
        R"({"call":"SetAnalyticsCollectionEnabled","enabled":false})",
        R"({"call":"SetAnalyticsCollectionEnabled","enabled":true})",
        R"({"call":"LogEvent","name":"kept"})",
    };
    // Events sent while collection is off are lost and not queued: nothing but "kept" follows the
    // second switch.
    EXPECT_EQ(FileLines(), expected);
}

}  // namespace
