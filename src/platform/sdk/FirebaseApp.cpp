/*
 * Answers the dependency check from a script: each check is counted at once, then a coroutine
 * waits the scripted real time and ends in a status or an exception. The script is copied when the
 * check starts, so a later SetScript or Reset leaves a check under way unchanged.
 */
#include "platform/sdk/FirebaseApp.h"

#include <stdexcept>

namespace engine {
namespace {

struct Scripted {
    FirebaseApp::Script script;
    int checks = 0;
};

Scripted& State() {
    static Scripted state;
    return state;
}

Task<DependencyStatus> Respond(FirebaseApp::Script script) {
    if (script.answer == FirebaseApp::Answer::Never) {
        // A source nobody keeps: the task never completes.
        co_return co_await TaskCompletionSource<DependencyStatus>().GetTask();
    }
    co_await DelayRealtime(script.delayMilliseconds);
    switch (script.answer) {
        case FirebaseApp::Answer::Available:
            co_return DependencyStatus::Available;
        case FirebaseApp::Answer::Unavailable:
            co_return DependencyStatus::UnavailableOther;
        // Fail ends here, after the same delay as the other answers; Never has already been
        // handled above.
        default:
            throw std::runtime_error("Dependency check failed");
    }
}

}  // namespace

Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    ++State().checks;
    return Respond(State().script);
}

void FirebaseApp::SetScript(Script script) { State().script = script; }

int FirebaseApp::CheckCount() { return State().checks; }

void FirebaseApp::Reset() { State() = Scripted{}; }

}  // namespace engine
