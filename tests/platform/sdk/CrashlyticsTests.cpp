/*
 * Checks that messages reach the crash log file in the data folder, including the line written
 * while the process dies of an uncaught exception. Each test works in its own folder, named by
 * process id and test name, so runs side by side do not mix their files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "platform/core/DataFolder.h"
#include "platform/sdk/Crashlytics.h"

namespace {

using engine::Crashlytics;

[[noreturn]] void Throw() { throw std::runtime_error("boom"); }

// An exception that leaves a noexcept function goes to std::terminate uncaught, as one escaping
// the frame loop would.
void Escape() noexcept { Throw(); }

class CrashLog : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("sdk-crash-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        engine::DataFolder::Set(folder);
    }
    void TearDown() override {
        engine::DataFolder::Set({});
        std::filesystem::remove_all(folder);
    }
    // Reads the file from disk, so it also sees what the child process of a death test wrote.
    static std::string Contents() {
        std::ifstream file(Crashlytics::LogPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::filesystem::path folder;
};

TEST_F(CrashLog, AppendsOneLinePerCallInTheDataFolder) {
    Crashlytics::Log("Menu.cpp:12: OnPlay");
    // A line break inside a message is written as a backslash and an n, which keeps one call on
    // one line.
    Crashlytics::Log("two\nlines");
    EXPECT_EQ(Crashlytics::LogPath(), folder / "crash_log.txt");
    EXPECT_EQ(Contents(), "Menu.cpp:12: OnPlay\ntwo\\nlines\n");
}

TEST_F(CrashLog, UncaughtExceptionIsReportedAsFatalOnceSwitchedOn) {
    // The block runs in a child process, so the handler it switches on and the termination do not
    // affect this one. The file is what remains to be checked.
    EXPECT_DEATH(
        {
            Crashlytics::SetReportUncaughtExceptionsAsFatal(true);
            Crashlytics::Log("before");
            Escape();
        },
        "");
    EXPECT_EQ(Contents(), "before\nFATAL uncaught exception: boom\n");
}

}  // namespace
