#pragma once

#include <optional>

#include "platform/core/Task.h"

namespace Orvane::Internal {

// The one readiness check of the Firebase services, shared by every bridge that needs them.
class FirebaseInitializer {
public:
    // The first call starts the SDK's dependency check; every call awaits that same run. Answers
    // true when the SDK reports its dependencies available, false for any other status or when the
    // check fails; never fails itself and has no time-out of its own.
    static engine::Task<bool> Initialize();

    // Forgets the run so the next call checks again; for tests only.
    static void ResetForTests();

private:
    static engine::Task<bool> Check();
    static std::optional<engine::Task<bool>> _initializer;
};

}  // namespace Orvane::Internal
