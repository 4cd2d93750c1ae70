/*
 * Works out the player data folder anew on each Get, so a later Set or a changed environment
 * variable shows in the next call.
 */
#include "platform/core/DataFolder.h"

#include <cstdlib>

namespace engine {

namespace {

std::filesystem::path& Override() {
    // Function-local, so it is constructed on first use even when another static's initialiser
    // gets here first.
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path DataFolder::Get() {
    if (!Override().empty()) return Override();
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / "tanks";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / "tanks";
    return std::filesystem::path("tanks-data");
}

void DataFolder::Set(std::filesystem::path folder) { Override() = std::move(folder); }

}  // namespace engine
