/*
 * Drives a scripted SDK start and checks when its report reaches the subscribed handlers. A test
 * sets the script, subscribes, calls InitializeSdk and then steps FrameClock, because a report
 * comes out of a frame step and not out of the call itself. The SDK, its callbacks and the clock
 * are reached through static calls, so their state is shared and a loop of cases has to reset it
 * on each pass.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/core/Time.h"
#include "platform/sdk/MaxSdk.h"
#include "support/ProcessState.h"

namespace {

using engine::MaxSdk;
using engine::MaxSdkCallbacks;
using engine::SdkConfiguration;

class MaxSdkStandIn : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // Calls are recorded in the data folder: keep them out of the user's, and one folder per
        // process, since CTest runs these tests side by side.
        _folder = std::filesystem::temp_directory_path() / ("tanks-max-sdk-start-" + std::to_string(::getpid()));
        engine::DataFolder::Set(_folder);
    }
    void TearDown() override {
        // The base class tears down while the folder still exists; the data folder setting is then
        // cleared before the directory it names is deleted.
        ProcessTest::TearDown();
        engine::DataFolder::Set({});
        std::filesystem::remove_all(_folder);
    }

    std::filesystem::path _folder;
};

TEST_F(MaxSdkStandIn, ReportsEachStartThroughTheFrameLoopAsScripted) {
    const struct {
        MaxSdk::Answer answer;
        int delayMilliseconds;
        // A 250 ms delay needs three frames, since 200 ms have passed after the second and 300 ms
        // after the third. A delay of 0 still takes one frame.
        int framesOf100ms;  // frames until the report; -1 for none within 20
        bool throws;
        bool success;
    } cases[] = {
        {MaxSdk::Answer::Success, 0, 1, false, true},   {MaxSdk::Answer::Unsuccessful, 0, 1, false, false},
        {MaxSdk::Answer::Success, 250, 3, false, true}, {MaxSdk::Answer::Fail, 0, -1, true, false},
        {MaxSdk::Answer::Never, 0, -1, false, false},
    };
    for (const auto& c : cases) {
        // Without this reset the start counter would run on from the previous case, and the check
        // for exactly 1 at the end of the pass would fail.
        MaxSdk::Reset();
        engine::FrameClock::Reset();
        MaxSdk::SetScript({c.answer, c.delayMilliseconds});
        std::vector<bool> reports;
        MaxSdkCallbacks::AddSdkInitializedHandler([&reports](const SdkConfiguration& configuration) {
            reports.push_back(configuration.IsSuccessfullyInitialized);
        });
        if (c.throws) {
            EXPECT_THROW(MaxSdk::InitializeSdk(), std::runtime_error);
        } else {
            MaxSdk::InitializeSdk();
        }
        EXPECT_TRUE(reports.empty()) << "never within the call";
        int frames = 0;
        // The cap ends the loop for answers that bring no report, after 2 seconds of stepped time.
        while (reports.empty() && frames < 20) {
            engine::FrameClock::Step(0.1f);
            ++frames;
        }
        EXPECT_EQ(reports.empty() ? -1 : frames, c.framesOf100ms);
        if (!reports.empty()) {
            EXPECT_EQ(reports, std::vector<bool>{c.success});
        }
        // The start counts even when InitializeSdk threw.
        EXPECT_EQ(MaxSdk::InitializeCount(), 1);
    }
}

TEST_F(MaxSdkStandIn, EachStartIsReportedOnceToTheHandlersSubscribedAtThatTime) {
    std::vector<int> heard;
    // Declared ahead of the handler, which captures it by reference: the id is known only once the
    // add call returns, and the handler first runs later, in Step.
    int selfRemoving = 0;
    selfRemoving = MaxSdkCallbacks::AddSdkInitializedHandler([&](const SdkConfiguration&) {
        heard.push_back(1);
        MaxSdkCallbacks::RemoveSdkInitializedHandler(selfRemoving);
    });
    int second = 0;
    second = MaxSdkCallbacks::AddSdkInitializedHandler([&](const SdkConfiguration&) {
        heard.push_back(2);
        MaxSdkCallbacks::RemoveSdkInitializedHandler(second);
    });
    const int removedByFirst =
        MaxSdkCallbacks::AddSdkInitializedHandler([&](const SdkConfiguration&) { heard.push_back(3); });
    // Removed before either start, so 3 must not be heard at all.
    MaxSdkCallbacks::RemoveSdkInitializedHandler(removedByFirst);

    MaxSdk::InitializeSdk();
    MaxSdk::InitializeSdk();
    // Both starts fall due in this one step, so the handlers remove themselves between the first
    // report and the second.
    engine::FrameClock::Step(0.1f);
    EXPECT_EQ(heard, (std::vector<int>{1, 2})) << "self-removed handlers hear only the first of two reports";
    EXPECT_EQ(MaxSdkCallbacks::SdkInitializedHandlerCount(), 0u);
}

TEST_F(MaxSdkStandIn, ResetDropsPendingReportsAndTheKey) {
    MaxSdk::SetSdkKey("key");
    EXPECT_TRUE(MaxSdk::HasSdkKey());
    MaxSdk::SetScript({MaxSdk::Answer::Success, 100});
    MaxSdk::InitializeSdk();
    MaxSdk::Reset();
    int reports = 0;
    // Subscribed after the reset, so a report that survived it would be counted here; five frames
    // make 500 ms, well past the scripted 100 ms.
    MaxSdkCallbacks::AddSdkInitializedHandler([&](const SdkConfiguration&) { ++reports; });
    for (int i = 0; i < 5; ++i) {
        engine::FrameClock::Step(0.1f);
    }
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(MaxSdk::HasSdkKey());
}

}  // namespace
