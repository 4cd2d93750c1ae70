#pragma once

// The record the SDK stand-ins keep of what was asked of them: each call is one compact JSON line,
// appended to a file in the data folder and written to the console at the information level.

#include <filesystem>
#include <string_view>

#include "platform/core/JsonFwd.h"

namespace engine {

class SdkCallLog {
public:
    // Appends call as one line to DataFolder()/fileName and echoes it as "<sdk>: <line>". A file
    // that cannot be opened loses the line but never the console echo (a log never stops the game).
    static void Append(std::string_view sdk, std::string_view fileName, const Json& call);
    // The file that Append writes for fileName.
    [[nodiscard]] static std::filesystem::path PathOf(std::string_view fileName);
};

}  // namespace engine
