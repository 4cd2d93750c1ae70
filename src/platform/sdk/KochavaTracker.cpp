/*
 * Plays a scripted tracker start: the call is counted and logged, then it throws, does nothing
 * more, or launches a delayed task that sets the started flag. The task carries the generation
 * current at the call, and Reset raises that number, which makes older tasks harmless.
 */
#include "platform/sdk/KochavaTracker.h"

#include <stdexcept>

#include "platform/core/Json.h"
#include "platform/core/Task.h"
#include "platform/sdk/SdkCallLog.h"

namespace engine {
namespace {

// Takes the completion as a pointer because CompleteStart is private and can be named only inside
// the class.
Task<> StartLater(int generation, int delayMilliseconds, void (*complete)(int)) {
    co_await DelayRealtime(delayMilliseconds);
    complete(generation);
}

}  // namespace

KochavaTracker& KochavaTracker::Instance() {
    static KochavaTracker tracker;
    return tracker;
}

void KochavaTracker::Start() {
    // Counting and logging come before the script is consulted, so failed and unanswered starts
    // are included too.
    ++_startCount;
    Json call = Json::object();
    call["call"] = "Start";
    call["androidAppGuid"] = _registeredAndroidAppGuid;
    SdkCallLog::Append("KochavaTracker", LogFileName, call);
    switch (_script.answer) {
        case Answer::Fail:
            throw std::runtime_error("Tracker start failed");
        case Answer::Never:
            return;
        case Answer::Started:
            Forget(StartLater(_generation, _script.delayMilliseconds, &KochavaTracker::CompleteStart),
                   "KochavaTracker start");
            return;
    }
}

void KochavaTracker::CompleteStart(int generation) {
    auto& tracker = Instance();
    // A start made in generation 0 that completes after one Reset finds 1 here and changes
    // nothing.
    if (tracker._generation == generation) {
        tracker._started = true;
    }
}

void KochavaTracker::SetScript(Script script) { Instance()._script = script; }

void KochavaTracker::Reset() {
    auto& tracker = Instance();
    const int generation = tracker._generation + 1;
    tracker._registeredAndroidAppGuid.clear();
    tracker._script = Script{};
    tracker._started = false;
    tracker._startCount = 0;
    tracker._generation = generation;
}

}  // namespace engine
