// Start-up of every configured service and the game's own four, with the SDK stand-ins answering
// on the next frame. Frames are stepped back to back, so the figure is the work of the start-up
// alone, not the frame pacing of a real run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "TempDataFolder.h"

#include "core/services/ServiceLocator.h"
#include "game/GameStartup.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"

namespace {

const std::filesystem::path AssetDir = TANKS_ASSET_DIR;

void BM_StartAllServices(benchmark::State& state) {
    const bench::TempDataFolder folder("bench");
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
