// Frame time of the level map: a 26 x 26 story map with its tile atlas, drawn through the level
// camera at 1280 x 720, headless (software renderer into a surface) and in a window. Run the
// window case under a display, e.g. `xvfb-run -a bench_platform_render`; without one it skips.

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderError.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tilemap/TiledMapLoader.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void BuildLevelView() {
    const std::filesystem::path assets = TANKS_ASSET_DIR;
    auto map =
        std::make_shared<engine::TilemapGroup>(engine::TiledMapLoader::LoadFile(assets / "levels" / "level_01.tmj"));
    engine::GameObject& camera = engine::GameObject::Create("camera");
    camera.GetTransform().SetPosition({12.5f, 12.5f, -10.0f});
    camera.AddComponent<engine::Camera>().SetOrthographicSize(
        engine::CameraView::SizeToFit(46.0f, 26.0f, 1280.0f / 720.0f));
    engine::GameObject& level = engine::GameObject::Create("map");
    level.GetTransform().SetPosition({-0.5f, -0.5f, 0.0f});
    auto& renderer = level.AddComponent<engine::TilemapRenderer>();
    renderer.SetTilemap(map);
    renderer.SetAtlas(engine::SpriteAtlas::Load(assets / "sprites" / "tiles.json"));
}

void RunFrames(benchmark::State& state, bool headless) {
    engine::SceneManager::ResetForTests();
    engine::FrameClock::Reset();
    engine::WindowDef def;
    def.headless = headless;
    def.vsync = false;  // measure drawing, not the display's refresh
    def.resizable = false;
    if (!headless && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    std::unique_ptr<engine::Window> window;
    try {
        window = engine::Window::Create(def);
    } catch (const engine::RenderError& e) {
        state.SkipWithError(e.what());
        return;
    }
    BuildLevelView();
    for (auto _ : state) engine::RenderSystem::RenderFrame(*window);
    state.counters["draw_calls"] = engine::RenderSystem::LastFrame().drawCalls;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(window->Device()->Sdl(), &info) == 0) state.SetLabel(info.name);
    engine::SceneManager::ResetForTests();
}

void BM_LevelMapFrameHeadless(benchmark::State& state) { RunFrames(state, true); }
void BM_LevelMapFrameWindow(benchmark::State& state) { RunFrames(state, false); }

}  // namespace

BENCHMARK(BM_LevelMapFrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelMapFrameWindow)->Unit(benchmark::kMillisecond);
