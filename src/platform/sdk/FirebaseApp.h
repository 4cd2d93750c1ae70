#pragma once

// Stand-in of the Firebase platform's start-up check. The answer comes through the frame loop
// (never within the call) and tests script it: available, unavailable, a failure, a delay, or no
// answer at all.

#include "platform/core/Task.h"

namespace engine {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

class FirebaseApp {
public:
    enum class Answer { Available, Unavailable, Fail, Never };

    struct Script {
        Answer answer = Answer::Available;
        // Real time before the answer; 0 answers at the next frame.
        int delayMilliseconds = 0;
    };

    // Checks (and would fix) the platform's dependencies; answers their status as scripted.
    // Fail raises std::runtime_error("Dependency check failed") through the task.
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();

    // The answer of later checks; the default is Available after 0 ms.
    static void SetScript(Script script);
    // Number of checks started since the last Reset.
    static int CheckCount();
    // Default script and a zero count, for test set-up.
    static void Reset();
};

}  // namespace engine
