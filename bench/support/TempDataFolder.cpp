/*
 * Gives a benchmark an empty data folder and deletes it afterwards; the folder is set before the
 * seed runs, so the seed's records land in it.
 */
#include "TempDataFolder.h"

#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/core/DataFolder.h"

namespace bench {

TempDataFolder::TempDataFolder(std::string_view name, const std::function<void()>& seed)
    : _path(std::filesystem::temp_directory_path() /
            ("tanks-" + std::string(name) + "-" + std::to_string(::getpid()))) {
    std::error_code error;
    std::filesystem::remove_all(_path, error);
    engine::DataFolder::Set(_path);
    if (seed) seed();
}

TempDataFolder::~TempDataFolder() {
    // With an error code a failed removal does not throw, which in a destructor would end the
    // program.
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

}  // namespace bench
