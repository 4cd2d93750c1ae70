/*
 * Runs whole frames through FrameLoop and checks which work happens in what order. Lambdas
 * registered for a phase, a probing component and a coroutine append to the fixture's log, which
 * is then compared with the expected sequence. A handler stays registered only as long as its
 * PhaseRegistration is held, so the tests keep these in local variables. The later tests change
 * the handler list during a phase and let handlers throw.
 */
#include <gtest/gtest.h>

#include <optional>

#include "SceneFixture.h"
#include "platform/core/Console.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"

namespace scene_test {
namespace {

using engine::FrameLoop;
using engine::FramePhase;
using engine::GameObject;
using engine::PhaseRegistration;
using Strings = std::vector<std::string>;

using FrameLoopTest = SceneTest;

// Holds references to the log and the float, so both must outlive the component.
class PhaseProbe : public engine::Component {
public:
    PhaseProbe(std::vector<std::string>& log, float& seenDelta) : _log(log), _seenDelta(seenDelta) {}

protected:
    void Update() override {
        _seenDelta = engine::Time::DeltaTime();
        _log.push_back("update");
    }
    void OnDestroy() override { _log.push_back("destroy"); }

private:
    std::vector<std::string>& _log;
    float& _seenDelta;
};

// The coroutine keeps a reference to the log across its suspension, so the log must outlive the
// task.
engine::Task<> AfterDelay(std::vector<std::string>& log) {
    co_await engine::Delay(0.0f);
    log.push_back("task");
}

TEST_F(FrameLoopTest, PhasesRunInTheDocumentedOrder) {
    std::optional<float> deltaAtInput;
    PhaseRegistration render = FrameLoop::AddPhaseHandler(FramePhase::Render, [&] { log.push_back("render"); });
    PhaseRegistration tweens = FrameLoop::AddPhaseHandler(FramePhase::Tweens, [&] { log.push_back("tweens"); });
    PhaseRegistration input = FrameLoop::AddPhaseHandler(FramePhase::Input, [&] {
        deltaAtInput = engine::Time::DeltaTime();
        log.push_back("input");
    });
    GameObject& object = GameObject::Create("Probe");
    float seenDelta = -1.0f;
    object.AddComponent<PhaseProbe>(log, seenDelta);

    Frame(0.25f);
    EXPECT_EQ(*deltaAtInput, 0.0f) << "input runs before the clock advances";
    EXPECT_FLOAT_EQ(seenDelta, 0.25f);

    log.clear();
    engine::Task<> routine = AfterDelay(log);  // resumes in the next frame's task phase
    // Destruction is only requested here, so the object still gets its Update in the next frame
    // and its destroy hook comes after rendering.
    engine::Destroy(object);
    Frame(5.0f);
    EXPECT_EQ(log, (Strings{"input", "update", "task", "tweens", "render", "destroy"}));
    EXPECT_FLOAT_EQ(seenDelta, engine::FrameClock::MaxDeltaTime) << "long frames are capped";
    EXPECT_TRUE(routine.IsCompleted());
}

TEST_F(FrameLoopTest, HandlerListMayChangeWhileItRuns) {
    // Declared ahead of the handlers because the first one captures second, added and even its own
    // registration by reference.
    PhaseRegistration first, second, added;
    first = FrameLoop::AddPhaseHandler(FramePhase::Render, [&] {
        log.push_back("first");
        second.Reset();  // not called again, even later in this very phase
        first.Reset();   // removes the handler that is running
        added = FrameLoop::AddPhaseHandler(FramePhase::Render, [&] { log.push_back("added"); });
    });
    second = FrameLoop::AddPhaseHandler(FramePhase::Render, [&] { log.push_back("second"); });

    Frame();
    EXPECT_EQ(log, (Strings{"first"})) << "a handler added during the phase waits for the next frame";
    Frame();
    EXPECT_EQ(log, (Strings{"first", "added"}));

    {
        // Moving passes ownership of the handler on and leaves the source inactive. When moved
        // goes out of scope the handler is unregistered, so the next frame adds nothing to the
        // log.
        PhaseRegistration moved = std::move(added);
        EXPECT_FALSE(added.Active());
        EXPECT_TRUE(moved.Active());
    }  // unregistered here
    Frame();
    EXPECT_EQ(log, (Strings{"first", "added"}));
}

TEST_F(FrameLoopTest, FailingHandlerIsLoggedAndFrameGoesOn) {
    // Starting a frame inside a frame is refused with an error, which is logged like any other
    // handler failure while the outer frame carries on to Tweens.
    PhaseRegistration nested = FrameLoop::AddPhaseHandler(FramePhase::Input, [] { FrameLoop::RunFrame(0.0f); });
    PhaseRegistration failing =
        FrameLoop::AddPhaseHandler(FramePhase::Tweens, [] { throw std::runtime_error("tween broke"); });
    PhaseRegistration after = FrameLoop::AddPhaseHandler(FramePhase::Tweens, [&] { log.push_back("after"); });

    engine::ConsoleCapture console;
    Frame();
    // The handler registered after the throwing one, in the same phase, still gets its turn.
    EXPECT_EQ(log, (Strings{"after"}));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "tween broke"));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "frames do not nest"));
}

}  // namespace
}  // namespace scene_test
