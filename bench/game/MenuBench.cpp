// The road to the menu: from the splash's first frame to the first frame of the menu (every
// service started, the gameplay data loaded, the fades run), and one frame of the menu drawn by
// the software renderer into a 1280 x 720 surface. Frames are stepped back to back, so the
// figures are the work of the frames alone, not the frame pacing of a window.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempDataFolder.h"

#include "core/services/ServiceLocator.h"
#include "game/GameBoot.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Console.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"
#include "screens/menu/MenuScene.h"
#include "screens/splash/SplashScene.h"

namespace {

const std::filesystem::path AssetDir = TANKS_ASSET_DIR;
constexpr float FrameDelta = 1.0f / 60.0f;

// A player with progress: the splash leaves for the menu.
void SeedProgress() {
    engine::PreferenceStore::Default().SetString("level_data", R"({"currentLevel":1,"currentLevelId":1})");
}

// A headless surface with the renderer and the interface attached, as the executable has them.
struct Screen {
    Screen() {
        engine::Fonts::SetDefaultPath(engine::Fonts::FindDefault(AssetDir));
        engine::WindowDef def;
        def.width = 1280;
        def.height = 720;
        def.headless = true;
        window = engine::Window::Create(def);
        render = engine::RenderSystem::Attach(*window);
        ui = engine::UISystem::Attach();
    }
    ~Screen() {
        ui.Reset();
        render.Reset();
        engine::Fonts::Clear();
    }
    std::unique_ptr<engine::Window> window;
    engine::PhaseRegistration render;
    engine::UIAttachment ui;
};

// Clears what a start leaves behind, so the next one starts as a fresh process would.
void ForgetTheRun() {
    engine::SceneManager::ResetForTests();
    engine::FrameClock::Reset();
    engine::Tweens::ResetForTests();
    Orvane::ServiceLocator::Instance().Clear();
}

// Runs frames from the splash until the menu has drawn its first frame; answers the frame count
// (0 when the menu never came).
int RunToTheMenu() {
    std::string failure;
    App::GameBoot::RegisterScenes(AssetDir, [&failure](const std::string& reason) { failure = reason; });
    engine::Forget(engine::SceneManager::LoadSceneAsync(App::SplashScene::SceneName));
    for (int frame = 1; frame <= 1200 && failure.empty(); ++frame) {
        engine::FrameLoop::RunFrame(FrameDelta);
        if (engine::FindFirstObjectByType<App::MenuScene>() != nullptr) {
            engine::FrameLoop::RunFrame(FrameDelta);
            return frame + 1;
        }
    }
    return 0;
}

void BM_SplashToFirstMenuFrame(benchmark::State& state) {
    const bench::TempDataFolder folder("menu-bench", SeedProgress);
    engine::ConsoleCapture quiet;
    Screen screen;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetTheRun();
        state.ResumeTiming();
        frames = RunToTheMenu();
        if (frames == 0) {
            state.SkipWithError("the menu never opened");
            break;
        }
    }
    state.counters["frames"] = frames;
    ForgetTheRun();
}
BENCHMARK(BM_SplashToFirstMenuFrame)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    const bench::TempDataFolder folder("menu-bench", SeedProgress);
    engine::ConsoleCapture quiet;
    Screen screen;
    ForgetTheRun();
    if (RunToTheMenu() == 0) {
        state.SkipWithError("the menu never opened");
        return;
    }
    for (int i = 0; i < 120; ++i) engine::FrameLoop::RunFrame(FrameDelta);  // the fade has ended
    for (auto _ : state) engine::FrameLoop::RunFrame(FrameDelta);
    ForgetTheRun();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
