// One fixed step of a level world: the hero, four enemy tanks, twenty bullets in flight and
// about three hundred blocks, every dispatcher carrying the game's contact rules.

#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"

// The gameplay tests' world, so the benchmark measures the same world the tests play.
#include "gameplay/support/WorldFixture.h"

namespace {

using App::Testing::WorldFixture;

struct BenchWorld {
    BenchWorld() {
        world.SpawnHero({8.5f, 0.5f}, 3);
        // Rows 6 to 17, every column: 312 blocks, soft and hard by turns.
        for (int y = 6; y < 18; ++y) {
            for (int x = 0; x < 26; ++x) {
                world.AddBlock(x, y, (x + y) % 2 == 0);
            }
        }
        for (int i = 0; i < 4; ++i) {
            world.AddMonster({2.5f + 6.0f * static_cast<float>(i), 22.5f}, 3);
        }
        // Bullets flying along the open rows between the blocks and the enemies, wrapped back
        // before they reach the border so the world keeps its size.
        for (int i = 0; i < 10; ++i) {
            heroBullets.push_back(
                &world.Fire<App::CharacterBullet>({1.0f + 2.0f * static_cast<float>(i), 19.0f}, {1.0f, 0.0f}, 1, 3.0f));
            enemyBullets.push_back(
                &world.Fire<App::MonsterBullet>({1.5f + 2.0f * static_cast<float>(i), 20.0f}, {1.0f, 0.0f}, 1, 3.0f));
        }
        world.Step(2);
    }

    void Wrap() {
        for (auto* list : {&heroBullets, &enemyBullets}) {
            for (App::Bullet* bullet : *list) {
                engine::Vector3 at = bullet->GetTransform().Position();
                if (at.x > 23.0f) {
                    at.x -= 21.0f;
                    bullet->GetTransform().SetPosition(at);
                }
            }
        }
    }

    WorldFixture world;
    std::vector<App::Bullet*> heroBullets;
    std::vector<App::Bullet*> enemyBullets;
};

void BM_LevelWorldFixedStep(benchmark::State& state) {
    BenchWorld bench;
    const std::uint64_t allocationsBefore = ::bench::AllocationCount();
    for (auto _ : state) {
        bench.world.manager->ProcessUpdate(App::Testing::kStep);
        bench.Wrap();
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(::bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["entities"] = static_cast<double>(bench.world.manager->Entities().size());
    state.counters["bullets"] = static_cast<double>(bench.world.manager->FindEntities<App::Bullet>().size());
}
BENCHMARK(BM_LevelWorldFixedStep)->Unit(benchmark::kMicrosecond);

// The measured step, apart so that an instruction count can be taken of the steps alone (then
// divided by the 3000 steps of WorldStepCounted):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredWorldStep*'
//            bench_gameplay --benchmark_filter=WorldStepCounted
[[gnu::noinline]] void MeasuredWorldStep(BenchWorld& bench) {
    bench.world.manager->ProcessUpdate(App::Testing::kStep);
    bench.Wrap();
}

void BM_WorldStepCounted(benchmark::State& state) {
    BenchWorld bench;
    for (auto _ : state) {
        MeasuredWorldStep(bench);
    }
}
BENCHMARK(BM_WorldStepCounted)->Name("WorldStepCounted")->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
