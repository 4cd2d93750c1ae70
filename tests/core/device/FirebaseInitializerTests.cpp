#include <gtest/gtest.h>

#include "core/device/FirebaseInitializer.h"
#include "platform/core/Time.h"
#include "platform/sdk/FirebaseApp.h"

namespace {

using engine::FirebaseApp;
using Orvane::Internal::FirebaseInitializer;

class FirebaseReadiness : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        engine::FrameClock::Reset();
        FirebaseApp::Reset();
        FirebaseInitializer::ResetForTests();
    }
};

TEST_F(FirebaseReadiness, OneSharedCheckAnsweringTrueOnlyWhenAvailable) {
    const struct {
        FirebaseApp::Answer answer;
        bool ready;
    } cases[] = {{FirebaseApp::Answer::Available, true},
                 {FirebaseApp::Answer::Unavailable, false},
                 {FirebaseApp::Answer::Fail, false}};
    for (const auto& c : cases) {
        Clean();
        FirebaseApp::SetScript({c.answer, 100});
        auto first = FirebaseInitializer::Initialize();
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
        EXPECT_EQ(FirebaseApp::CheckCount(), 1);
    }
}

TEST_F(FirebaseReadiness, NoTimeOutOfItsOwn) {
    FirebaseApp::SetScript({FirebaseApp::Answer::Never, 0});
    auto check = FirebaseInitializer::Initialize();
    for (int i = 0; i < 30; ++i) {
        engine::FrameClock::Step(0.3f);
    }
    EXPECT_FALSE(check.IsCompleted());
}

}  // namespace
