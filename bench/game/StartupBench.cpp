// Start-up of every configured service and the game's own four, with the SDK stand-ins answering
// on the next frame. Frames are stepped back to back, so the figure is the work of the start-up
// alone, not the frame pacing of a real run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/services/ServiceLocator.h"
#include "game/GameStartup.h"
#include "platform/core/Console.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Time.h"

namespace {

const std::filesystem::path AssetDir = TANKS_ASSET_DIR;

struct TempDataFolder {
    TempDataFolder() : path(std::filesystem::temp_directory_path() / ("tanks-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        engine::DataFolder::Set(path);
    }
    ~TempDataFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

void BM_StartAllServices(benchmark::State& state) {
    TempDataFolder folder;
    App::GameStartup::RegisterConfigTypes(AssetDir);
    engine::ConsoleCapture quiet;  // the timing lines would swamp the report
    int frames = 0;
    for (auto _ : state) {
        Orvane::ServiceLocator locator;
        const int before = static_cast<int>(engine::Time::FrameCount());
        std::string error;
        if (!App::GameStartup::Run(locator, AssetDir, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        frames = static_cast<int>(engine::Time::FrameCount()) - before;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartAllServices)->Unit(benchmark::kMillisecond);

}  // namespace
