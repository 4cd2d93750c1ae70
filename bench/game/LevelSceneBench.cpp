// The level screen on the shipped levels and services: a frame drawn with its HUD at 1280 x 720,
// and a level start through the scene service (the scene load and the level's build; the fade's
// waiting frames and the intro are left out).
#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "TempDataFolder.h"

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "game/GameBoot.h"
#include "gameplay/contracts/ILevelService.h"
#include "gameplay/level/LevelView.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"
#include "presentation/scenes/ISceneManager.h"
#include "screens/level/LevelScene.h"

namespace {

const std::filesystem::path AssetDir = TANKS_ASSET_DIR;
constexpr float FrameDelta = 1.0f / 60.0f;

// Services, configuration, templates and the level scene, once per process.
const std::string& BootError() {
    static const std::string error = [] {
        static const bench::TempDataFolder folder("screen-bench");
        engine::ConsoleCapture quiet;
        try {
            App::GameBoot::Boot(Orvane::ServiceLocator::Instance(), AssetDir);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    }();
    return error;
}

bool Ready(benchmark::State& state) {
    if (BootError().empty()) return true;
    state.SkipWithError(BootError().c_str());
    return false;
}

std::shared_ptr<Orvane::ISceneManager> Scenes() {
    return Orvane::ServiceLocatorExtensions::Resolve<Orvane::ISceneManager>(Orvane::ServiceLocator::Instance());
}

App::LevelScene* Screen() { return engine::FindFirstObjectByType<App::LevelScene>(); }

// Loaded and past its intro.
bool InPlay(const App::LevelScene* screen) {
    return screen != nullptr && screen->Host() != nullptr && screen->Host()->LevelConfig() != nullptr &&
           !screen->IsPaused();
}

// Opens level through the scene service and runs frames until it is in play.
bool OpenAndPlay(int level) {
    engine::Forget(App::LevelScene::Open(Scenes(), level, App::ILevelService::GameMode::Story));
    const engine::Ref<App::LevelScene> old(Screen() != nullptr ? engine::Ref<App::LevelScene>(*Screen())
                                                               : engine::Ref<App::LevelScene>());
    for (int i = 0; i < 900; ++i) {
        App::LevelScene* screen = Screen();
        if (screen != old.Get() && InPlay(screen)) return true;
        engine::FrameLoop::RunFrame(FrameDelta);
    }
    return false;
}

// One frame of the level screen in play, drawn by the software renderer into 1280 x 720: the
// world, then the HUD canvas round the map.
void BM_LevelScreenFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    engine::ConsoleCapture quiet;
    engine::Fonts::SetDefaultPath(engine::Fonts::FindDefault(AssetDir));
    engine::WindowDef def;
    def.width = 1280;
    def.height = 720;
    def.headless = true;
    auto window = engine::Window::Create(def);
    engine::UIAttachment ui = engine::UISystem::Attach();
    engine::Random::Seed(1);
    if (!OpenAndPlay(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the level screen did not open");
        return;
    }
    for (int i = 0; i < 300; ++i) engine::FrameLoop::RunFrame(FrameDelta);  // enemies in, the clock running
    for (auto _ : state) engine::RenderSystem::RenderFrame(*window);
    ui.Reset();
    engine::Fonts::Clear();
}
BENCHMARK(BM_LevelScreenFrame)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

// A frame of a level start, apart so that an instruction count can be taken of the start alone
// (the fade's frames before the load are counted with it; divide by the iterations):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*StartFrame*'
//            bench_game --benchmark_filter=LevelStartThroughTheSceneService/5
[[gnu::noinline]] void StartFrame() { engine::FrameLoop::RunFrame(FrameDelta); }

// A level start through the scene service: from the frame the fade has covered the screen to the
// new screen's LoadLevel, that is the old scene's teardown, the new scene's build (camera, host,
// HUD) and the level's build. Timed are the frames in which the load runs, not the fade's own.
void BM_LevelStartThroughTheSceneService(benchmark::State& state) {
    if (!Ready(state)) return;
    engine::ConsoleCapture quiet;
    using Clock = std::chrono::steady_clock;
    if (!OpenAndPlay(0)) {
        state.SkipWithError("the level screen did not open");
        return;
    }
    for (auto _ : state) {
        const engine::Ref<App::LevelScene> old(*Screen());
        engine::Forget(
            App::LevelScene::Open(Scenes(), static_cast<int>(state.range(0)), App::ILevelService::GameMode::Story));
        // The old scene goes and the new one is built at the end of one frame; the new screen's
        // LoadLevel runs in the next frame's task phase.
        Clock::duration loading{};
        int timedFrames = 0;
        for (int i = 0; i < 900 && timedFrames < 2; ++i) {
            const bool replacedBefore = !old;
            const auto start = Clock::now();
            StartFrame();
            const auto spent = Clock::now() - start;
            if (replacedBefore || !old) {
                loading += spent;
                ++timedFrames;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(loading).count());
        // The intro is not part of the start.
        for (int i = 0; i < 300 && !InPlay(Screen()); ++i) {
            engine::FrameLoop::RunFrame(FrameDelta);
        }
    }
}
BENCHMARK(BM_LevelStartThroughTheSceneService)->Arg(0)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The part of a level start that waits for the disk: the new play's level id, committed to the
// preference store (synced, so a crash loses nothing), as LoadLevel writes it. Subtract it from the
// start above to read the start's own work.
void BM_LevelStartStoreWrite(benchmark::State& state) {
    if (!Ready(state)) return;
    engine::ConsoleCapture quiet;
    auto levels = Orvane::ServiceLocatorExtensions::Resolve<App::ILevelService>(Orvane::ServiceLocator::Instance());
    if (levels == nullptr) {
        state.SkipWithError("no level service");
        return;
    }
    for (auto _ : state) levels->SetCurrentLevelId(levels->CurrentLevelId() + 1);
}
BENCHMARK(BM_LevelStartStoreWrite)->Unit(benchmark::kMillisecond);

}  // namespace
