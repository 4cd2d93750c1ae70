#pragma once

// A data folder of its own for one benchmark program, so a run never reads or changes the player's.

#include <filesystem>
#include <functional>
#include <string_view>

namespace bench {

class TempDataFolder {
public:
    // Empties <temp>/tanks-<name>-<pid>, makes it the data folder, then runs `seed` (if set) to write
    // the records the benchmark starts from.
    explicit TempDataFolder(std::string_view name, const std::function<void()>& seed = {});
    // Removes the folder; the data folder setting is left as it is.
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace bench
