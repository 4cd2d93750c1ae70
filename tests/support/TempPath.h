#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace testsupport {

// A path under the system's temp folder that no other test touches: ctest runs the tests of one
// fixture as separate processes side by side, so a fixed name lets one test delete another's files.
inline std::filesystem::path UniqueTempPath(const std::string& prefix) {
    static std::atomic<unsigned> counter{0};
    return std::filesystem::temp_directory_path() /
           (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

}  // namespace testsupport
