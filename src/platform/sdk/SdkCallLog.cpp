#include "platform/sdk/SdkCallLog.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Json.h"

namespace engine {

void SdkCallLog::Append(std::string_view sdk, std::string_view fileName, const Json& call) {
    // DumpJson escapes line breaks inside strings, so one call stays one line.
    const std::string line = DumpJson(call);
    const auto path = PathOf(fileName);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (std::ofstream file(path, std::ios::app | std::ios::binary); file) {
        file << line << '\n';
        file.flush();
    }
    Console::Info(std::string(sdk) + ": " + line);
}

std::filesystem::path SdkCallLog::PathOf(std::string_view fileName) {
    return DataFolder::Path() / std::string(fileName);
}

}  // namespace engine
