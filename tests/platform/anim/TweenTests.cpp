/*
 * Tests the easing curves, single tweens and sequences, along with the handles, callbacks and
 * tasks that hang on them. A factory call registers a tween with a getter and a setter; an update
 * reads the start value, eases the elapsed time, calls the setter and then the callbacks. A
 * sequence takes over the tweens put into it and plays them on one timeline. Tests advance time by
 * whole frames through Run or by calling Tweens::Update directly for one step of a chosen size.
 * Tweens capture local variables by reference, so those must outlive the updates that use them.
 */
#include "platform/anim/Tweens.h"

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

class TweenTest : public testsupport::ProcessTest {
protected:
    // Runs whole frames of `step` seconds until `seconds` have passed. The default step is
    // exact in binary, so sums of steps hit the times the tests name.
    static void Run(float seconds, float step = 0.0625f) {
        // Rounding picks the nearest whole number of frames: 0.6 s at 0.0625 s is 9.6, so ten
        // frames run and 0.625 s pass.
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) FrameLoop::RunFrame(step);
    }
};

TEST(EasingTest, EndpointsAndMidpoints) {
    struct Case {
        Ease ease;
        float half;
    };
    // The sine values are 1 - cos(pi / 4) and sin(pi / 4). The back curves mirror each other, so 1
    // - (-0.0877) gives 1.0877, and both leave the range from 0 to 1 on the way.
    const Case cases[] = {
        {Ease::Linear, 0.5f},         {Ease::InSine, 0.29289322f},  {Ease::OutSine, 0.70710677f},
        {Ease::InBack, -0.08769750f}, {Ease::OutBack, 1.08769750f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Exact comparison is meant: a tween has to land on its end value, not near it. Times
        // outside the range are clamped.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(c.ease, -2.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 3.0f), 1.0f);
        // Comparisons with NaN are false, so a plain clamp could let it through into the value; it
        // has to count as 0.
        EXPECT_EQ(Evaluate(c.ease, std::nanf("")), 0.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    }
}

TEST_F(TweenTest, FloatTweenReachesItsEndAndCompletesOnce) {
    float value = 0.0f;
    int completions = 0;
    Tween tween = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f).OnComplete([&] {
        ++completions;
    });
    Run(0.5f);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    // Brings the total to 1.125 s, past the end, and the value is still exactly 10 with no
    // overshoot.
    Run(0.6f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    // A finished tween leaves the active list, while its handle can still tell that it completed.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdate) {
    float value = 0.0f;
    Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f).SetEase(Ease::OutSine);
    value = 4.0f;  // set after creation, in the same frame, as a caller resetting a scale does
    Run(0.5f);
    // From 4 to 10, OutSine at half time gives 4 + 6 x 0.7071, about 8.24. A start value read at
    // creation would be 0 and give about 7.07.
    EXPECT_NEAR(value, 4.0f + 6.0f * std::sin(0.25f * 3.14159265f), 1e-3f);
}

TEST_F(TweenTest, IntTweenStepsThroughRoundedValues) {
    int shown = 100;
    std::vector<int> seen;
    Tweens::Int([&] { return shown; }, [&](int v) { shown = v; }, 600, 1.0f).OnUpdate([&] { seen.push_back(shown); });
    // Ten steps of 50 lead from 100 to 600. The callback sees the value already written, so the
    // first entry is 150 and the fifth 350.
    Run(1.0f, 0.1f);
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.front(), 150);
    EXPECT_EQ(seen[4], 350);
    EXPECT_EQ(seen.back(), 600);
}

TEST_F(TweenTest, KillStopsWhereItStandsAndKillCompleteJumpsToTheEnd) {
    float a = 0.0f;
    float b = 0.0f;
    int aDone = 0;
    int bDone = 0;
    Tween ta = Tweens::Float([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).OnComplete([&] { ++aDone; });
    Tween tb = Tweens::Float([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).OnComplete([&] { ++bDone; });
    Run(0.5f);
    ta.Kill();
    // Killing with completion writes the end value and runs the completion callback within this
    // call, where the plain kill does neither.
    tb.Kill(true);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(bDone, 1);
    Run(1.0f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    // Another second passes and the sum stays at one, so neither tween is still being updated.
    EXPECT_EQ(aDone + bDone, 1);
    ta.Kill(true);  // a dead tween stays dead
    EXPECT_EQ(aDone, 0);
    Tween().Kill(true);  // an empty handle is "no tween"
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTween) {
    float value = 0.0f;
    // Declared first so the callback can capture the handle, which gets its tween in the
    // assignment below.
    Tween tween;
    int updates = 0;
    tween = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnUpdate([&] {
        // The jump to the end runs this callback again from inside itself. Testing for exactly 2
        // stops the recursion, because the inner call sees 3.
        if (++updates == 2) tween.Kill(true);
    });
    Run(1.0f);
    EXPECT_EQ(updates, 3);  // the completing jump updates once more, then nothing
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TweenDiesWithItsObject) {
    GameObject& object = GameObject::Create("heart");
    int completions = 0;
    // No link is set here: a tween made for a transform follows the life of that object by itself.
    Tween tween = Tweens::Scale(object.GetTransform(), {2.0f, 2.0f, 2.0f}, 1.0f).OnComplete([&] { ++completions; });
    Run(0.5f);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.5f, 1e-4f);
    Destroy(object);
    Run(1.0f);  // the sanitizers would catch a write to the destroyed transform
    EXPECT_FALSE(tween.IsActive());
    // Losing the object is a kill, not an end, so the completion callback stays out, even after a
    // later Kill(true).
    EXPECT_EQ(completions, 0);
    tween.Kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, LinkedValueTweenDiesWithItsLink) {
    GameObject& owner = GameObject::Create("owner");
    float value = 0.0f;
    // The lambdas name no object, so the tween would outlive the owner without this link.
    Tween tween = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetLink(owner);
    Run(0.25f);
    Destroy(owner);
    FrameLoop::RunFrame(0.05f);  // destruction happens at the end of this frame
    // Read after that frame because the tween may still move during it; from here on the value
    // must not change.
    const float frozen = value;
    Run(1.0f);
    EXPECT_EQ(value, frozen);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, FadeWritesTheAlphaOfAColouredComponent) {
    GameObject& object = GameObject::Create("label");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Tweens::Fade(sprite, 0.0f, 0.5f);
    Run(0.25f);
    EXPECT_NEAR(sprite.GetColor().a, 0.5f, 1e-4f);
    // Red is compared exactly: fading writes the colour back with just its alpha changed.
    EXPECT_EQ(sprite.GetColor().r, 0.2f);
    Run(0.5f);
    EXPECT_EQ(sprite.GetColor().a, 0.0f);
}

TEST_F(TweenTest, RelativeMoveOffsetsTheStart) {
    GameObject& text = GameObject::Create("popup");
    text.GetTransform().SetLocalPosition({1.0f, 10.0f, 0.0f});
    // Relative makes 50 an offset from the start, so y ends at 10 + 50 = 60, not at 50.
    Tweens::LocalMoveY(text.GetTransform(), 50.0f, 0.5f).SetRelative();
    Run(1.0f);
    EXPECT_EQ(text.GetTransform().LocalPosition().y, 60.0f);
    EXPECT_EQ(text.GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(TweenTest, SequenceScalesUpWaitsAndScalesDown) {
    GameObject& heart = GameObject::Create("heart");
    Transform& transform = heart.GetTransform();
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    bool done = false;
    Sequence sequence = Tweens::MakeSequence();
    // The scale is 0 when both tweens are made. The second must read its start when its turn
    // comes, or it would run from 0 to 0 and the heart would vanish at once.
    sequence.Append(Tweens::Scale(transform, {1.0f, 1.0f, 1.0f}, 0.25f).SetEase(Ease::InSine))
        .AppendInterval(1.5f)
        .Append(Tweens::Scale(transform, {0.0f, 0.0f, 0.0f}, 0.25f).SetEase(Ease::OutSine))
        .OnComplete([&] { done = true; });
    // 0.25 + 1.5 + 0.25 seconds, known before the first update.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);  // the nested ones are the sequence's
    // The frame steps add up to exactly 0.25 s, which allows an exact comparison at the seam
    // between two steps.
    Run(0.25f);
    EXPECT_EQ(transform.LocalScale().x, 1.0f);
    Run(1.5f);
    EXPECT_EQ(transform.LocalScale().x, 1.0f);
    EXPECT_FALSE(done);
    Run(0.25f);
    EXPECT_EQ(transform.LocalScale().x, 0.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, SequenceCallbacksRunInTimelineOrderEvenWithinOneFrame) {
    std::vector<std::string> log;
    const float duration = 6.0f;
    const int items = 3;
    Sequence sequence = Tweens::MakeSequence();
    // Times are rounded to whole seconds, so a callback that runs in the first 0.25 s frame still
    // logs 0.
    sequence.AppendCallback([&] { log.push_back("bg on@" + std::to_string(std::lround(Time::TimeSinceStart()))); });
    // Each item takes 6 / 3 = 2 s. The index is captured by value because the loop variable is
    // gone by the time the callbacks run.
    for (int i = 0; i < items; ++i) {
        sequence
            .AppendCallback([&, i] {
                log.push_back(std::to_string(i) + " on@" + std::to_string(std::lround(Time::TimeSinceStart())));
            })
            .AppendInterval(duration / items)
            .AppendCallback([&, i] { log.push_back(std::to_string(i) + " off"); });
    }
    sequence.AppendCallback([&] { log.push_back("bg off"); }).OnComplete([&] { log.push_back("complete"); });
    Run(6.0f, 0.25f);
    const std::vector<std::string> expected = {"bg on@0", "0 on@0", "0 off",  "1 on@2",  "1 off",
                                               "2 on@4",  "2 off",  "bg off", "complete"};
    EXPECT_EQ(log, expected);

    // One big update crosses every step; the order stays.
    log.clear();
    Sequence fast = Tweens::MakeSequence();
    fast.AppendCallback([&] { log.push_back("a"); }).AppendInterval(0.01f).AppendCallback([&] { log.push_back("b"); });
    fast.AppendInterval(0.01f).AppendCallback([&] { log.push_back("c"); });
    // One second against a timeline of 0.02 s, given directly so that no frame splits it.
    Tweens::Update(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TweenTest, EndlessSequenceRestartsEachLoopUntilKilled) {
    GameObject& marker = GameObject::Create("marker");
    Transform& transform = marker.GetTransform();
    int completions = 0;
    Sequence sweep = Tweens::MakeSequence();
    // One loop takes 2 s, one up and one down. At 2.5 s the second loop is half way up, which puts
    // x at 5.
    sweep.Append(Tweens::LocalMoveX(transform, 10.0f, 1.0f))
        .Append(Tweens::LocalMoveX(transform, 0.0f, 1.0f))
        .SetLoops(-1)
        .OnComplete([&] { ++completions; });
    Run(2.5f);
    EXPECT_NEAR(transform.LocalPosition().x, 5.0f, 1e-3f);
    Run(4.25f);  // 6.75 s: three quarters into the rise of the fourth loop
    EXPECT_NEAR(transform.LocalPosition().x, 7.5f, 1e-3f);
    EXPECT_TRUE(sweep.IsActive());
    // An endless sequence has no final end, so completing it finishes the loop it is in: x goes to
    // 0 and the completion callback runs once.
    sweep.Kill(true);  // ends the current loop
    EXPECT_EQ(transform.LocalPosition().x, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sweep.IsActive());
}

TEST_F(TweenTest, FiniteLoopsRestartFromTheStartValue) {
    float value = 2.0f;
    int completions = 0;
    std::vector<float> seen;
    Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f)
        .SetLoops(3)
        .OnUpdate([&] { seen.push_back(value); })
        .OnComplete([&] { ++completions; });
    // The second play starts again from the remembered 2, so half way is 3. Reading the value anew
    // at the restart would give 4 and leave the tween nothing to do.
    Run(1.5f, 0.25f);
    EXPECT_NEAR(value, 3.0f, 1e-4f);  // half way through the second play
    Run(10.0f, 0.25f);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
    // Three plays of 1 s at 0.25 s a frame make 12 updates; the remaining frames add none.
    EXPECT_EQ(seen.size(), 12u);  // one update a frame until the end at 3 s
}

TEST_F(TweenTest, EasedSequenceEasesTheWholeTimeline) {
    GameObject& button = GameObject::Create("button");
    Transform& transform = button.GetTransform();
    Sequence pulse = Tweens::MakeSequence();
    pulse.Append(Tweens::Scale(transform, {1.1f, 1.1f, 1.0f}, 0.35f))
        .Append(Tweens::Scale(transform, {1.0f, 1.0f, 1.0f}, 0.35f))
        .SetEase(Ease::OutSine)
        .SetLoops(-1);
    Tweens::Update(0.35f);  // eased position of the 0.7 s timeline at half time: 0.7 * sin(pi / 4)
    const float position = 0.7f * std::sin(3.14159265f / 4.0f);
    // The eased position is about 0.495 s, so the second tween is 0.145 s into its 0.35 s and the
    // scale has come down from 1.1 to about 1.059. Easing each tween alone would leave it at 1.1.
    const float expected = 1.1f - 0.1f * (position - 0.35f) / 0.35f;
    EXPECT_NEAR(transform.LocalScale().x, expected, 1e-4f);
    EXPECT_EQ(transform.LocalScale().z, 1.0f);
    // It loops without end, so the test has to stop it.
    pulse.Kill();
}

TEST_F(TweenTest, SequenceRefusesChangesOnceBegunAndNestedTweensCannotBeKilledAlone) {
    float value = 0.0f;
    Tween inner = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Sequence sequence = Tweens::MakeSequence();
    sequence.Append(inner);
    // The first update begins the sequence; from then on its timeline is fixed.
    Tweens::Update(0.1f);
    ConsoleCapture capture;
    sequence.AppendInterval(1.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    Sequence other = Tweens::MakeSequence();
    other.Append(inner);                                                                      // already nested
    // An endless tween has no length, so nothing could be placed after it. This and the line
    // before add one error each.
    other.Append(Tweens::Float([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetLoops(-1));  // endless
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
    // The sequence owns the nested tween, so this has no effect and the value goes on to 0.5 after
    // 0.1 + 0.4 seconds.
    inner.Kill();
    Tweens::Update(0.4f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // Still 1 s, so the refused interval was not added in spite of the call.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
}

TEST_F(TweenTest, TweensMadeByCallbacksStartOnTheNextUpdate) {
    float value = 0.0f;
    Tween second;
    Tweens::Float([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f).OnComplete([&] {
        second = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    });
    Tweens::Update(0.5f);
    // The first tween needed 0.1 s of this 0.5 s update. The remainder is not passed on, so the
    // new tween is active but has not written anything yet.
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(value, 0.0f);
    Tweens::Update(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TweenTest, WaitForCompletionEndsOnCompletionOrKill) {
    GameObject& layer = GameObject::Create("dialog layer");
    layer.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Tween zoom = Tweens::Scale(layer.GetTransform(), {1.0f, 1.0f, 1.0f}, 0.25f).SetEase(Ease::OutBack);
    Task<> shown = zoom.WaitForCompletion();
    // Half time on OutBack gives about 1.088, so the scale is already above its goal while the
    // task must still be open: reaching the value is not the same as completing.
    Run(0.125f);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_GT(layer.GetTransform().LocalScale().x, 1.0f);  // OutBack overshoots before landing
    Run(0.125f);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(layer.GetTransform().LocalScale().x, 1.0f);

    Tween fade = Tweens::Float([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    Task<> faded = fade.WaitForCompletion();
    // A kill without completion must also end the wait, or whoever awaits the task would hang for
    // good.
    fade.Kill();
    EXPECT_TRUE(faded.IsCompleted());
    // An empty handle gives a finished task, so waiting on "no tween" does not block.
    EXPECT_TRUE(Tween().WaitForCompletion().IsCompleted());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TweenTest, SetterMayKillItsOwnTween) {
    float value = 0.0f;
    Tween tween;
    tween = Tweens::Float([&] { return value; },
                          [&](float v) {
                              value = v;
                              // The kill comes from inside the tween's own update, so the update
                              // has to notice it after the setter returns, and the running lambda
                              // must stay alive until then. With steps of 0.0625 s it happens in
                              // the eighth frame.
                              if (v >= 0.5f) tween.Kill();
                          },
                          1.0f, 1.0f);
    Run(1.0f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TweenTest, JoinedTweenRunsAlongsideTheLastAppendedOne) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Sequence sequence = Tweens::MakeSequence();
    sequence.AppendInterval(1.0f)
        .Append(Tweens::Float([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f))
        .Join(Tweens::Float([&] { return b; }, [&](float v) { b = v; }, 1.0f, 2.0f))
        .Append(Tweens::Float([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f));
    // A join starts where the last appended tween starts. The interval fills 0 to 1 s, the pair 1
    // to 3 s and the last tween 3 to 4 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 4.0f);  // the joined tween is the longer one
    // Half a second into the pair: the 1 s tween is at a half, the 2 s one at a quarter.
    Run(1.5f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.25f, 1e-4f);
    Run(2.0f);  // 3.5 s: the last tween starts after the longer of the pair
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
