// A level's build, its headless simulation and its software-rendered frame, on the shipped
// levels and services. The level runs through the tests' level runner, as in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "TempDataFolder.h"

#include "core/services/ServiceLocator.h"
#include "game/GameBoot.h"
#include "game/support/LevelRunner.h"
#include "gameplay/level/LevelView.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"

namespace {

const std::filesystem::path AssetDir = TANKS_ASSET_DIR;
constexpr float FrameDelta = 1.0f / 60.0f;

struct Game {
    std::shared_ptr<const App::GameplayAssets> assets;
    std::shared_ptr<Orvane::EntityFactory> factory;
    std::string error;
};

// Services, gameplay configuration and entity templates, once per process.
const Game& SharedGame() {
    static const Game game = [] {
        Game g;
        static const bench::TempDataFolder folder("level-bench");
        engine::ConsoleCapture quiet;
        try {
            const App::BootedGame booted = App::GameBoot::Boot(Orvane::ServiceLocator::Instance(), AssetDir);
            g.assets = booted.assets;
            g.factory = booted.factory;
        } catch (const std::exception& e) {
            g.error = e.what();
        }
        return g;
    }();
    return game;
}

// A runner on the given story level, its host built; destroyed with its level at scope end.
class DrivenLevel {
public:
    explicit DrivenLevel(int level) {
        const Game& game = SharedGame();
        _object = &engine::GameObject::Create("LevelScreen");
        _runner = &_object->AddComponent<App::LevelRunner>(game.assets, game.factory, nullptr, level);
        for (int i = 0; i < 2 && _runner->Host() == nullptr; ++i) engine::FrameLoop::RunFrame(FrameDelta);
    }
    ~DrivenLevel() {
        if (App::LevelView* host = _runner->Host()) engine::Destroy(host->GetGameObject());
        engine::Destroy(*_object);
        engine::FrameLoop::RunFrame(FrameDelta);
    }
    DrivenLevel(const DrivenLevel&) = delete;
    DrivenLevel& operator=(const DrivenLevel&) = delete;

    [[nodiscard]] App::LevelRunner& Runner() const { return *_runner; }

private:
    engine::GameObject* _object = nullptr;
    App::LevelRunner* _runner = nullptr;
};

// Random held directions and bursts of fire, the same from run to run.
class Player {
public:
    void Step() {
        engine::Keyboard::BeginFrame();
        if (--_hold <= 0) {
            static constexpr engine::Key Keys[] = {engine::Key::Up, engine::Key::Down, engine::Key::Left,
                                                   engine::Key::Right};
            engine::Keyboard::Release(Keys[_direction]);
            _direction = std::uniform_int_distribution<int>(0, 3)(_random);
            engine::Keyboard::Press(Keys[_direction]);
            _hold = std::uniform_int_distribution<int>(10, 90)(_random);
        }
        if (std::uniform_int_distribution<int>(0, 3)(_random) == 0) {
            engine::Keyboard::Press(engine::Key::Space);
        } else {
            engine::Keyboard::Release(engine::Key::Space);
        }
    }

private:
    std::mt19937 _random{42};
    int _direction = 0;
    int _hold = 0;
};

bool Ready(benchmark::State& state) {
    if (SharedGame().assets) return true;
    state.SkipWithError(SharedGame().error.c_str());
    return false;
}

// ResetLevel of a story level: the old world destroyed, the map's tiles, walls, base and hero built.
void BM_LevelBuild(benchmark::State& state) {
    if (!Ready(state)) return;
    engine::ConsoleCapture quiet;
    DrivenLevel level(static_cast<int>(state.range(0)));
    App::LevelView* host = level.Runner().Host();
    if (host == nullptr) {
        state.SkipWithError("the level was not built");
        return;
    }
    level.Runner().SetIsPaused(true);
    for (auto _ : state) {
        host->ResetLevel();
        state.PauseTiming();
        // As in play, the world is stepped before the next rebuild: the destroyed objects are freed at
        // the frame's end, and the step empties the broad phase's move buffer, which bodies destroyed
        // unstepped would each scan.
        engine::Physics2D::Simulate(FrameDelta);
        engine::FrameLoop::RunFrame(FrameDelta);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelBuild)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

// Three minutes of a level at 60 steps a second, nothing drawn; a lost level is played again,
// as in the game. The figure to read is items_per_second: fixed steps a second, replays included;
// play_steps_per_second leaves out the steps that tore a level down and built the next.
void BM_LevelSimulation(benchmark::State& state) {
    if (!Ready(state)) return;
    engine::ConsoleCapture quiet;
    constexpr int Steps = 180 * 60;
    using Clock = std::chrono::steady_clock;
    Clock::duration playTime{};
    bool rebuilding = false;
    std::int64_t playSteps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Random::Seed(1);
        Player player;
        auto level = std::make_unique<DrivenLevel>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        for (int i = 0; i < Steps; ++i) {
            const int ended = level->Runner().LevelsCompleted() + level->Runner().LevelsFailed();
            const auto start = Clock::now();
            player.Step();
            engine::FrameLoop::RunFrame(FrameDelta);
            // A level ends on one step and the next is built on the step after.
            if (ended == level->Runner().LevelsCompleted() + level->Runner().LevelsFailed() && !rebuilding) {
                playTime += Clock::now() - start;
                ++playSteps;
            }
            rebuilding = ended != level->Runner().LevelsCompleted() + level->Runner().LevelsFailed();
        }
        state.PauseTiming();
        state.counters["levels_ended"] = level->Runner().LevelsCompleted() + level->Runner().LevelsFailed();
        level.reset();
        engine::Keyboard::Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Steps);
    state.counters["play_steps_per_second"] =
        static_cast<double>(playSteps) / std::chrono::duration<double>(playTime).count();
}
BENCHMARK(BM_LevelSimulation)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

// The measured frame, apart so that an instruction count can be taken of it alone (then divided
// by the 3000 steps of LevelStepCounted):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrame*'
//            bench_game --benchmark_filter=LevelStepCounted/5
[[gnu::noinline]] void MeasuredFrame() { engine::FrameLoop::RunFrame(FrameDelta); }

// One fixed step of a story level in play, its enemies driven by the level's own strategies, after
// ten seconds of play have brought enemies in and bullets out. Steps that end a level or build
// the next are left out of the counters: step_median_us and step_p99_us are wall time per step,
// allocs_median and allocs_mean heap allocations per step.
void BM_LevelStep(benchmark::State& state) {
    if (!Ready(state)) return;
    engine::ConsoleCapture quiet;
    using Clock = std::chrono::steady_clock;
    engine::Random::Seed(1);
    Player player;
    DrivenLevel level(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) {
        player.Step();
        engine::FrameLoop::RunFrame(FrameDelta);
    }
    std::vector<double> micros;
    std::vector<std::uint64_t> allocations;
    micros.reserve(1 << 20);
    allocations.reserve(1 << 20);
    const auto ended = [&] { return level.Runner().LevelsCompleted() + level.Runner().LevelsFailed(); };
    bool rebuilding = false;
    for (auto _ : state) {
        const int before = ended();
        player.Step();
        const std::uint64_t allocationsBefore = bench::AllocationCount();
        const auto start = Clock::now();
        MeasuredFrame();
        const auto stop = Clock::now();
        const std::uint64_t made = bench::AllocationCount() - allocationsBefore;
        const bool steady = before == ended() && !rebuilding;
        rebuilding = before != ended();
        if (steady && micros.size() < micros.capacity()) {
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
            allocations.push_back(made);
        }
    }
    if (micros.empty()) return;
    const auto percentile = [](auto values, double at) {
        std::sort(values.begin(), values.end());
        return static_cast<double>(values[static_cast<std::size_t>(at * static_cast<double>(values.size() - 1))]);
    };
    double allocationSum = 0.0;
    for (const std::uint64_t made : allocations) allocationSum += static_cast<double>(made);
    state.counters["step_median_us"] = percentile(micros, 0.5);
    state.counters["step_p99_us"] = percentile(micros, 0.99);
    state.counters["allocs_median"] = percentile(allocations, 0.5);
    state.counters["allocs_mean"] = allocationSum / static_cast<double>(allocations.size());
    state.counters["levels_ended"] = ended();
    engine::Keyboard::Reset();
}
BENCHMARK(BM_LevelStep)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelStep)->Name("LevelStepCounted")->Arg(5)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// One frame of a level in play drawn by the software renderer into a 1280 x 720 surface.
void BM_RenderedFrame(benchmark::State& state) {
    if (!Ready(state)) return;
    engine::ConsoleCapture quiet;
    engine::Fonts::SetDefaultPath(engine::Fonts::FindDefault(AssetDir));
    engine::WindowDef def;
    def.width = 1280;
    def.height = 720;
    def.headless = true;
    auto window = engine::Window::Create(def);
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(engine::Color::FromBytes(24, 26, 30));
    {
        engine::Random::Seed(1);
        DrivenLevel level(static_cast<int>(state.range(0)));
        Player player;
        for (int i = 0; i < 600; ++i) {  // enemies in, bullets in flight
            player.Step();
            engine::FrameLoop::RunFrame(FrameDelta);
        }
        for (auto _ : state) engine::RenderSystem::RenderFrame(*window);
        state.counters["renderers"] = static_cast<double>(engine::RenderSystem::SortedRenderers().size());
        engine::Keyboard::Reset();
    }
    engine::Destroy(cameraObject);
    engine::FrameLoop::RunFrame(FrameDelta);
    engine::Fonts::Clear();
}
BENCHMARK(BM_RenderedFrame)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
