// Fuzz target: one text as a configuration asset, loaded by name with every asset type of the
// game registered, beside the shipped assets it may refer to. Faults are logged and loading
// goes on; nothing may crash.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/config/ConfigAssetDatabase.h"
#include "game/GameStartup.h"
#include "platform/core/Console.h"

namespace {

// The folder is removed by its owner's destructor: a handler registered with atexit while the
// static is being built would run after the static is gone.
struct FuzzFolder {
    std::filesystem::path path;
    FuzzFolder() : path(std::filesystem::temp_directory_path() / ("tanks-config-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        // The shipped assets, so that names in the text find real assets to build on.
        std::filesystem::copy(std::filesystem::path(TANKS_ASSET_DIR) / "config", path,
                              std::filesystem::copy_options::recursive);
        App::GameStartup::RegisterConfigTypes(TANKS_ASSET_DIR);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& Folder() {
    static const FuzzFolder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::filesystem::path folder = Folder();
    {
        std::ofstream out(folder / "fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    engine::ConsoleCapture quiet;
    Orvane::ConfigAssetDatabase database(folder);
    (void)database.Load("fuzz");
    return 0;
}
