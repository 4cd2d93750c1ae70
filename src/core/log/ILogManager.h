#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "platform/core/Task.h"

namespace Orvane {

// The system's log: each line carries its caller's source file, line and member name.
class ILogManager {
public:
    using ServiceInterface = ILogManager;
    static constexpr std::string_view ServiceName = "Orvane.ILogManager";

    virtual ~ILogManager() = default;

    // Waits at most timeOut seconds of game time for the log's output; only the first call's
    // time-out counts, every call awaits the same run.
    virtual engine::Task<> Initialize(float timeOut) = 0;

    // Writes "<file>:<line>: <member>[: <message>]"; the message is never read as a format.
    virtual void Log(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
                     int sourceLineNumber) = 0;

    // Log with the caller's member name, file and line filled in at the call site. An empty
    // message logs the member alone (screens log a button press that way).
    void Log(std::string_view message = {}, std::source_location caller = std::source_location::current());
};

namespace Internal {

// The bare member name in a compiler's function signature: "void App::Dialog::OnClick(int)" gives
// "OnClick"; a lambda gives the member it stands in.
[[nodiscard]] std::string_view MemberNameOf(std::string_view functionSignature);

}  // namespace Internal

}  // namespace Orvane
