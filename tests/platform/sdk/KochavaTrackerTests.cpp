/*
 * Checks that the tracker starts through the frame loop after its scripted delay, fails inside
 * Start when told to, and drops a pending start on Reset. The tracker is one shared instance, so
 * script and counters must be reset between cases, and the script set before Start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Time.h"
#include "platform/sdk/KochavaTracker.h"
#include "support/ProcessState.h"
#include "support/TempPath.h"

namespace {

using engine::KochavaTracker;

class KochavaTrackerStandIn : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        _folder = testsupport::UniqueTempPath("tanks-kochava-tracker");
        std::filesystem::remove_all(_folder);
        engine::DataFolder::Set(_folder);
    }
    void TearDown() override {
        engine::DataFolder::Set({});
        std::filesystem::remove_all(_folder);
        ProcessTest::TearDown();
    }

    std::filesystem::path _folder;
};

TEST_F(KochavaTrackerStandIn, StartsThroughTheFrameLoopAsScripted) {
    const struct {
        KochavaTracker::Answer answer;
        int delayMilliseconds;
        int framesOf100ms;  // frames until started; -1 for none within 20
        bool throws;
    } cases[] = {
        {KochavaTracker::Answer::Started, 0, 1, false},
        {KochavaTracker::Answer::Started, 250, 3, false},
        {KochavaTracker::Answer::Fail, 0, -1, true},
        {KochavaTracker::Answer::Never, 0, -1, false},
    };
    engine::ConsoleCapture console;
    for (const auto& c : cases) {
        // Clears the count of the case before, which is why StartCount is 1 in each round.
        KochavaTracker::Reset();
        engine::FrameClock::Reset();
        KochavaTracker::SetScript({c.answer, c.delayMilliseconds});
        auto& tracker = KochavaTracker::Instance();
        tracker.SetRegisteredAndroidAppGuid("guid-1");
        if (c.throws) {
            // The failure comes out of Start itself, yet the checks below still expect the call to
            // be counted and logged, so both must happen before the throw.
            EXPECT_THROW(tracker.Start(), std::runtime_error);
        } else {
            tracker.Start();
        }
        EXPECT_FALSE(tracker.IsStarted()) << "never within the call";
        int frames = 0;
        while (!tracker.IsStarted() && frames < 20) {
            engine::FrameClock::Step(0.1f);
            ++frames;
        }
        // Running into the limit is mapped to -1, the table's mark for a tracker that does not
        // start.
        EXPECT_EQ(tracker.IsStarted() ? frames : -1, c.framesOf100ms);
        EXPECT_EQ(tracker.StartCount(), 1);
        // Start has to be the last line written, so the frames stepped since then must not log
        // anything.
        EXPECT_EQ(console.Lines().back().text, R"(KochavaTracker: {"call":"Start","androidAppGuid":"guid-1"})");
    }
}

TEST_F(KochavaTrackerStandIn, ResetForgetsAPendingStart) {
    KochavaTracker::SetScript({KochavaTracker::Answer::Started, 100});
    engine::ConsoleCapture console;
    KochavaTracker::Instance().Start();
    KochavaTracker::Reset();
    // Five frames make 0.5 s, well past the 100 ms delay. The clock is not reset here, so it is
    // the tracker's own Reset that must cancel the start.
    for (int i = 0; i < 5; ++i) {
        engine::FrameClock::Step(0.1f);
    }
    EXPECT_FALSE(KochavaTracker::Instance().IsStarted());
}

}  // namespace
