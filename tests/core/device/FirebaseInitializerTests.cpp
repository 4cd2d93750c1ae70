/*
 * Checks that the Firebase availability check runs once and is shared by its callers. A scripted
 * answer is set first, Initialize is called, and stepping the frame clock lets the pending check
 * finish. An unavailable or failing answer becomes a plain false, never a faulted task.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/device/FirebaseInitializer.h"
#include "platform/core/Time.h"
#include "platform/sdk/FirebaseApp.h"
#include "support/ProcessState.h"

namespace {

using engine::FirebaseApp;
using Orvane::Internal::FirebaseInitializer;

class FirebaseReadiness : public testsupport::ProcessTest {};

struct ReadinessCase {
    const char* name;
    FirebaseApp::Answer answer;
    bool ready;
};

class FirebaseReadinessAnswers : public testsupport::ProcessTestWithParam<ReadinessCase> {};

TEST_P(FirebaseReadinessAnswers, OneSharedCheckAnsweringTrueOnlyWhenAvailable) {
    const ReadinessCase& c = GetParam();
    FirebaseApp::SetScript({c.answer, 100});
    auto first = FirebaseInitializer::Initialize();
    // Called while the first check is still pending, so it must join that check and not start
    // another.
    auto second = FirebaseInitializer::Initialize();
    for (int i = 0; i < 3; ++i) {
        engine::FrameClock::Step(0.1f);
    }
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_EQ(first.Result(), c.ready);
    EXPECT_EQ(second.Result(), c.ready);
    auto later = FirebaseInitializer::Initialize();
    EXPECT_TRUE(later.IsCompleted());
    // Still one after three calls, the last of them made once the answer was known.
    EXPECT_EQ(FirebaseApp::CheckCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, FirebaseReadinessAnswers,
                         ::testing::Values(ReadinessCase{"Available", FirebaseApp::Answer::Available, true},
                                           ReadinessCase{"Unavailable", FirebaseApp::Answer::Unavailable, false},
                                           ReadinessCase{"Fail", FirebaseApp::Answer::Fail, false}),
                         [](const ::testing::TestParamInfo<ReadinessCase>& info) {
                             // Becomes the suffix of the test name, so it must be unique and free
                             // of spaces or punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(FirebaseReadiness, NoTimeOutOfItsOwn) {
    FirebaseApp::SetScript({FirebaseApp::Answer::Never, 0});
    auto check = FirebaseInitializer::Initialize();
    // Thirty steps of 0.3 advance the clock by 9 in total, and the check must still be waiting. A
    // caller that needs a limit has to set its own.
    for (int i = 0; i < 30; ++i) {
        engine::FrameClock::Step(0.3f);
    }
    EXPECT_FALSE(check.IsCompleted());
}

}  // namespace
