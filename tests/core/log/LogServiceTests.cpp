/*
 * Checks how log lines are formatted, queued and passed on to an output bridge that may answer
 * late, refuse or fail. Lines logged before the bridge is ready wait in the manager; a positive
 * answer drains them in order, and a refusal or failure discards them. Initialize waits for that
 * answer only up to a time-out, and the tests move that time forward by stepping
 * engine::FrameClock. ScriptedBridge lets a test choose the moment and kind of answer, while the
 * console and Firebase managers are run with their own outputs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/device/FirebaseInitializer.h"
#include "core/log/BaseLogManager.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/sdk/Crashlytics.h"
#include "platform/sdk/FirebaseApp.h"
#include "support/ProcessState.h"

namespace {

using namespace Orvane;
using Orvane::Internal::BaseLogManager;
using Orvane::Internal::ILogBridge;

// A bridge whose readiness the test answers by hand.
class ScriptedBridge final : public ILogBridge {
public:
    // The task stays pending until the test completes ready. Completing it before Initialize is
    // called models a bridge that is available at once.
    engine::Task<bool> Initialize() override { return ready.GetTask(); }
    void Log(std::string_view line) override { lines.emplace_back(line); }

    engine::TaskCompletionSource<bool> ready;
    std::vector<std::string> lines;
};

class LogService : public testsupport::ProcessTest {
protected:
    void Advance(float seconds) {
        // The small tolerance keeps a rounding error in seconds from adding a step: 1.0 gives four
        // steps of 0.25 and 0.5 gives two.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f) {
            engine::FrameClock::Step(0.25f);
        }
    }

    // Must stay declared above log, because members are built in declaration order and log takes
    // this pointer.
    std::shared_ptr<ScriptedBridge> bridge = std::make_shared<ScriptedBridge>();
    BaseLogManager log{bridge};
};

TEST(LogLine, FormatsFileLineMemberAndMessage) {
    // The path is cut to its file name, and an empty message also drops the ": " before it. Braces
    // in the message must come through untouched, so it cannot be used as a format string.
    const struct {
        std::string message, member, path;
        int line;
        std::string expected;
    } cases[] = {
        {"", "OnClick", "/game/UI/GameOverDialog.cs", 42, "GameOverDialog.cs:42: OnClick"},
        {"level = 3", "OnClick", "/game/UI/GameOverDialog.cs", 42, "GameOverDialog.cs:42: OnClick: level = 3"},
        {"{\"gold\": {0}}", "Save", "Store.cpp", 7, "Store.cpp:7: Save: {\"gold\": {0}}"},
    };
    for (const auto& c : cases) {
        auto bridge = std::make_shared<ScriptedBridge>();
        BaseLogManager log(bridge);
        // Answering first makes Initialize finish at once, so the line goes straight to the bridge
        // instead of the queue.
        bridge->ready.SetResult(true);
        engine::Forget(log.Initialize(1.0f));
        log.Log(c.message, c.member, c.path, c.line);
        ASSERT_EQ(bridge->lines.size(), 1u);
        EXPECT_EQ(bridge->lines[0], c.expected);
    }
}

TEST(LogLine, MemberNameFromTheCallSite) {
    // The signatures vary in what surrounds the name: return types, scopes, template arguments,
    // and parameters that contain "::" themselves. A lambda is reported under the function it is
    // written in.
    const struct {
        const char* signature;
        const char* member;
    } cases[] = {
        {"void App::GameOverDialog::OnClick()", "OnClick"},
        {"void App::Menu::Open(int, std::string)::<lambda()>", "Open"},
        {"engine::Task<void> App::Screen<int>::Run(std::shared_ptr<Orvane::ILogManager>)", "Run"},
        {"T App::Pick<T>(const std::vector<T>&) [with T = int]", "Pick"},
        {"int main()", "main"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Internal::MemberNameOf(c.signature), c.member) << c.signature;
    }
    auto bridge = std::make_shared<ScriptedBridge>();
    BaseLogManager log(bridge);
    bridge->ready.SetResult(true);
    engine::Forget(log.Initialize(1.0f));
    ILogManager& asInterface = log;
    // Has to stay directly above the Log call, since the expected number is that of the next line.
    // TestBody is the method GoogleTest wraps around the test code.
    const int line = __LINE__ + 1;
    asInterface.Log("hello");
    ASSERT_EQ(bridge->lines.size(), 1u);
    EXPECT_EQ(bridge->lines[0], "LogServiceTests.cpp:" + std::to_string(line) + ": TestBody: hello");
}

TEST_F(LogService, QueuedLinesDrainInOrderOnceTheBridgeAnswers) {
    log.Log("first", "A", "a.cpp", 1);
    auto init = log.Initialize(1.0f);
    log.Log("second", "A", "a.cpp", 2);
    EXPECT_TRUE(bridge->lines.empty());
    EXPECT_EQ(log.PendingCount(), 2u);
    engine::FrameClock::Step(0.25f);
    // The drain happens inside SetResult: init is complete and both lines are written without
    // another clock step. The third line then follows them directly.
    bridge->ready.SetResult(true);
    EXPECT_TRUE(init.IsCompleted());
    log.Log("third", "A", "a.cpp", 3);
    EXPECT_EQ(bridge->lines,
              (std::vector<std::string>{"a.cpp:1: A: first", "a.cpp:2: A: second", "a.cpp:3: A: third"}));
}

TEST_F(LogService, SlowBridgeOutlivesTheTimeOutAndStillDrains) {
    auto init = log.Initialize(1.0f);
    auto again = log.Initialize(5.0f);  // shares the first run and its 1 s bound
    // Both tasks finish after one second though the bridge is still silent, so the second caller's
    // 5 s has no effect.
    Advance(1.0f);
    EXPECT_TRUE(init.IsCompleted());
    EXPECT_TRUE(again.IsCompleted());
    log.Log("late", "A", "a.cpp", 1);
    Advance(0.5f);
    EXPECT_TRUE(bridge->lines.empty());
    // The time-out ended only the waiting; the queue was kept, and the late answer still empties
    // it into the bridge.
    bridge->ready.SetResult(true);
    EXPECT_EQ(bridge->lines, (std::vector<std::string>{"a.cpp:1: A: late"}));
}

TEST_F(LogService, NotReadyDropsEverything) {
    log.Log("queued", "A", "a.cpp", 1);
    auto init = log.Initialize(1.0f);
    // A refusal is an ordinary outcome: the queued line is thrown away and Initialize completes
    // without a fault.
    bridge->ready.SetResult(false);
    log.Log("later", "A", "a.cpp", 2);
    EXPECT_TRUE(init.IsCompleted());
    EXPECT_FALSE(init.IsFaulted());
    EXPECT_TRUE(bridge->lines.empty());
}

TEST_F(LogService, BridgeFailureBeforeTheTimeOutFailsTheStep) {
    auto init = log.Initialize(1.0f);
    engine::ConsoleCapture console;
    // The step is still waiting, so the exception reaches the caller through the Initialize task.
    bridge->ready.SetException(std::make_exception_ptr(std::runtime_error("no output")));
    EXPECT_TRUE(init.IsFaulted());
}

TEST_F(LogService, BridgeFailureAfterTheTimeOutDropsLinesInsteadOfQueueingForever) {
    auto init = log.Initialize(1.0f);
    Advance(1.0f);
    ASSERT_TRUE(init.IsCompleted());
    log.Log("queued", "A", "a.cpp", 1);
    engine::ConsoleCapture console;
    // The Initialize task completed at the time-out and can no longer carry the exception, so it
    // is reported as a console error. From here on lines are dropped, or the queue would grow with
    // nothing left to drain it.
    bridge->ready.SetException(std::make_exception_ptr(std::runtime_error("no output")));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "no output"));
    log.Log("later", "A", "a.cpp", 2);
    EXPECT_EQ(log.PendingCount(), 0u);
    EXPECT_TRUE(bridge->lines.empty());
}

TEST_F(LogService, ConsoleLogWritesInformationLinesWithOrWithoutStackTraces) {
    for (const bool stackTraces : {true, false}) {
        auto manager = ConsoleLogManager::Builder().SetIsStackTraceEnabled(stackTraces).Build();
        auto init = manager->Initialize(1.0f);
        EXPECT_TRUE(init.IsCompleted());
        engine::ConsoleCapture console;
        manager->Log("{0} braces stay", "Member", "dir/File.cpp", 9);
        ASSERT_EQ(console.Lines().size(), 1u);
        EXPECT_EQ(console.Lines()[0].text, "File.cpp:9: Member: {0} braces stay");
        EXPECT_EQ(console.Lines()[0].level, engine::LogLevel::Info);
        EXPECT_EQ(console.Lines()[0].withStackTrace, stackTraces);
    }
}

TEST_F(LogService, ManagerMayGoBeforeItsBridgeAnswers) {
    auto bridge2 = std::make_shared<ScriptedBridge>();
    {
        // The manager is destroyed with a line still queued. What runs on the bridge's answer must
        // therefore own the queue and not reach back into the manager.
        BaseLogManager shortLived(bridge2);
        engine::Forget(shortLived.Initialize(1.0f));
        shortLived.Log("queued", "A", "a.cpp", 1);
    }
    bridge2->ready.SetResult(true);
    EXPECT_EQ(bridge2->lines, (std::vector<std::string>{"a.cpp:1: A: queued"}));
}

TEST_F(LogService, CrashReportLogWaitsForFirebaseReadiness) {
    const struct {
        engine::FirebaseApp::Answer answer;
        std::string written;
    } cases[] = {{engine::FirebaseApp::Answer::Available, "Menu.cpp:3: Open: early\nMenu.cpp:4: Open: late\n"},
                 {engine::FirebaseApp::Answer::Unavailable, ""}};
    for (const auto& c : cases) {
        testsupport::ResetProcessState();
        // Removes text left by an earlier case or run, which would otherwise be compared as well.
        std::filesystem::remove(engine::Crashlytics::LogPath());
        // Starts at false so that the check at the end of the case proves building or initializing
        // the manager turned it on, whichever way Firebase answers.
        engine::Crashlytics::SetReportUncaughtExceptionsAsFatal(false);
        engine::FirebaseApp::SetScript({c.answer, 200});

        auto manager = FirebaseLogManager::Builder().Build();
        auto init = manager->Initialize(1.0f);
        manager->Log("early", "Open", "src/Menu.cpp", 3);
        Advance(0.5f);
        EXPECT_TRUE(init.IsCompleted());
        manager->Log("late", "Open", "src/Menu.cpp", 4);

        // If the file was never created, the stream reads as empty text, which is what the
        // unavailable case expects.
        std::ifstream file(engine::Crashlytics::LogPath());
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(text.str(), c.written);
        EXPECT_TRUE(engine::Crashlytics::ReportUncaughtExceptionsAsFatal());
    }
    // The setting belongs to the process, so it is put back for the tests that run later.
    engine::Crashlytics::SetReportUncaughtExceptionsAsFatal(false);
}

}  // namespace
