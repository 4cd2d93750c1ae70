#pragma once

// Stand-in of the ads mediation SDK's start: the SDK key, the start call and the event that reports
// the end of each start. The event is raised through the frame loop, never within the call, and
// tests script it: a successful or unsuccessful start after a delay, a failure raised by the start
// call, or no report at all.

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// What the SDK reports at the end of a start.
struct SdkConfiguration {
    bool IsSuccessfullyInitialized = false;
};

class MaxSdkCallbacks {
public:
    using SdkInitializedHandler = std::function<void(const SdkConfiguration&)>;

    // Subscribes to the end-of-start event; answers the id that unsubscribes. The handler is called
    // once per reported start until it is removed; whoever adds it removes it before what it
    // captures is gone.
    static int AddSdkInitializedHandler(SdkInitializedHandler handler);
    // Unsubscribes; an unknown id does nothing. Safe from inside a handler: a handler removed while
    // the event is being raised is not called by that raise.
    static void RemoveSdkInitializedHandler(int id);
    [[nodiscard]] static std::size_t SdkInitializedHandlerCount();
};

class MaxSdk {
public:
    enum class Answer { Success, Unsuccessful, Fail, Never };

    struct Script {
        Answer answer = Answer::Success;
        // Real time before the report; 0 reports at the next frame.
        int delayMilliseconds = 0;
    };

    // The key is kept for the start and never written anywhere.
    static void SetSdkKey(std::string key);
    [[nodiscard]] static bool HasSdkKey();

    // Starts the SDK (no ad units): the end-of-start event is raised once for this call as scripted.
    // Fail raises std::runtime_error("SDK start failed") from the call.
    static void InitializeSdk();
    // InitializeSdk() calls since the last Reset.
    [[nodiscard]] static int InitializeCount();

    // The answer of later starts; the default is Success after 0 ms.
    static void SetScript(Script script);
    // Default script, no key, no handlers, zero count; reports still pending are dropped.
    static void Reset();
};

}  // namespace engine
