#pragma once

// Where the player's data lives: the preference store, and the files SDK stand-ins write.

#include <filesystem>

namespace engine {

class DataFolder {
public:
    // The override when one is set, else $XDG_DATA_HOME/tanks (when absolute), else
    // $HOME/.local/share/tanks, else ./tanks-data. Not created here: writers create it.
    static std::filesystem::path Get();
    // Same as Get().
    static std::filesystem::path Path() { return Get(); }
    // Overrides the folder (--data-dir, tests); an empty path returns to the default. Set it
    // before PreferenceStore::Default() is first used: the default store does not move.
    static void Set(std::filesystem::path folder);
};

}  // namespace engine
