#include "platform/sdk/SdkCallLog.h"

#include <cstdio>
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
    // Unbuffered, so the line leaves in one write and no stream buffer is allocated per call:
    // a level start logs several events, and each large allocation made the allocator gather up
    // its small free chunks.
    if (std::FILE* file = std::fopen(path.c_str(), "ab")) {
        std::setvbuf(file, nullptr, _IONBF, 0);
        const std::string text = line + '\n';
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    Console::Info(std::string(sdk) + ": " + line);
}

std::filesystem::path SdkCallLog::PathOf(std::string_view fileName) {
    return DataFolder::Path() / std::string(fileName);
}

}  // namespace engine
