/*
 * Checks that the dependency check is answered by the frame loop after a scripted delay, with a
 * result or a fault as scripted. Each case resets the clock, sets the script, starts the check and
 * steps frames until it completes or the limit is reached.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/sdk/FirebaseApp.h"
#include "support/ProcessState.h"

namespace {

using engine::DependencyStatus;
using engine::FirebaseApp;

class FirebaseAppStandIn : public testsupport::ProcessTest {
protected:
};

TEST_F(FirebaseAppStandIn, AnswersThroughTheFrameLoopAsScripted) {
    const struct {
        FirebaseApp::Answer answer;
        int delayMilliseconds;
        // An answer comes on the first frame at or past its delay: 250 ms needs three frames of
        // 100 ms, and no delay still needs one.
        int framesOf100ms;  // frames until the answer; -1 for none within 20
        bool faulted;
        DependencyStatus status;
    } cases[] = {
        {FirebaseApp::Answer::Available, 0, 1, false, DependencyStatus::Available},
        {FirebaseApp::Answer::Unavailable, 0, 1, false, DependencyStatus::UnavailableOther},
        {FirebaseApp::Answer::Fail, 0, 1, true, DependencyStatus::Available},
        {FirebaseApp::Answer::Available, 250, 3, false, DependencyStatus::Available},
        {FirebaseApp::Answer::Never, 0, -1, false, DependencyStatus::Available},
    };
    for (const auto& c : cases) {
        engine::FrameClock::Reset();
        FirebaseApp::SetScript({c.answer, c.delayMilliseconds});
        auto check = FirebaseApp::CheckAndFixDependenciesAsync();
        EXPECT_FALSE(check.IsCompleted()) << "never within the call";
        int frames = 0;
        // The limit ends the loop for the Never case.
        while (!check.IsCompleted() && frames < 20) {
            engine::FrameClock::Step(0.1f);
            ++frames;
        }
        if (c.framesOf100ms < 0) {
            EXPECT_FALSE(check.IsCompleted());
            continue;
        }
        EXPECT_EQ(frames, c.framesOf100ms);
        EXPECT_EQ(check.IsFaulted(), c.faulted);
        if (!c.faulted) {
            // Read only without a fault, so the status given in the Fail row is not compared.
            EXPECT_EQ(check.Result(), c.status);
        }
    }
    EXPECT_EQ(FirebaseApp::CheckCount(), 5);
}

}  // namespace
