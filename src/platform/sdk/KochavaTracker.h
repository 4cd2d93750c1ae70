#pragma once

// Stand-in of the attribution tracker. Start() is fire-and-forget: the call and the GUID it starts
// with are written as one JSON line to DataFolder()/attribution_log.jsonl and to the console, and
// the tracker reports itself started through the frame loop (never within the call). Tests script
// the start: started after a delay, a failure raised by Start(), or no start at all.

#include <string>
#include <string_view>

namespace engine {

class KochavaTracker {
public:
    enum class Answer { Started, Fail, Never };

    struct Script {
        Answer answer = Answer::Started;
        // Real time before the tracker counts as started; 0 starts it at the next frame.
        int delayMilliseconds = 0;
    };

    static constexpr std::string_view LogFileName = "attribution_log.jsonl";

    // The single tracker of the process.
    static KochavaTracker& Instance();

    void SetRegisteredAndroidAppGuid(std::string guid) { _registeredAndroidAppGuid = std::move(guid); }
    [[nodiscard]] const std::string& RegisteredAndroidAppGuid() const { return _registeredAndroidAppGuid; }

    // Starts the tracker with the registered GUID. Fail raises std::runtime_error("Tracker start
    // failed") from the call; otherwise IsStarted() turns true as scripted.
    void Start();
    [[nodiscard]] bool IsStarted() const { return _started; }
    // Start() calls since the last Reset.
    [[nodiscard]] int StartCount() const { return _startCount; }

    // The answer of later starts; the default is Started after 0 ms.
    static void SetScript(Script script);
    // Default script, no GUID, not started, zero count; a start still pending is forgotten.
    static void Reset();

private:
    KochavaTracker() = default;
    static void CompleteStart(int generation);

    std::string _registeredAndroidAppGuid;
    Script _script;
    bool _started = false;
    int _startCount = 0;
    int _generation = 0;  // bumped by Reset so that a pending start from before it does nothing
};

}  // namespace engine
