/*
 * Measures small core operations that run often: resuming coroutines, formatting text and writing
 * a preference. The coroutine cases start a task, let it suspend, then trigger the resume from
 * outside, through a completion source or a step of the frame clock.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Format.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"

namespace {

engine::Task<int> AwaitOne(engine::Task<int> input) { co_return co_await input + 1; }

engine::Task<> WaitFrame() { co_await engine::Delay(0.0f); }

// One coroutine suspends on a completion source and is resumed by its completion.
void BM_TaskAwaitedAndCompleted(benchmark::State& state) {
    for (auto _ : state) {
        engine::TaskCompletionSource<int> source;
        // The task is still waiting here; SetResult(1) lets it go on, and its result is 1 + 1 = 2.
        engine::Task<int> task = AwaitOne(source.GetTask());
        source.SetResult(1);
        benchmark::DoNotOptimize(task.Result());
    }
}
BENCHMARK(BM_TaskAwaitedAndCompleted);

// N coroutines wait on Delay(0) and the next frame resumes them all.
void BM_DelaysResumedByTheClock(benchmark::State& state) {
    engine::FrameClock::Reset();
    const auto count = static_cast<int>(state.range(0));
    std::vector<engine::Task<>> tasks;
    tasks.reserve(static_cast<std::size_t>(count));
    for (auto _ : state) {
        // Drops the last frame's finished tasks but keeps the capacity, so the vector itself does
        // not reallocate while timed.
        tasks.clear();
        for (int i = 0; i < count; ++i) tasks.push_back(WaitFrame());
        engine::FrameClock::Step(1.0f / 60.0f);
        // back() needs at least one task, so the argument must not be 0.
        benchmark::DoNotOptimize(tasks.back().IsCompleted());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DelaysResumedByTheClock)->Arg(1)->Arg(64);

void BM_FormatClock(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::Format("{0:0}:{1:00}", 4, 7.0f));
}
BENCHMARK(BM_FormatClock);

void BM_PreferenceWriteInMemory(benchmark::State& state) {
    auto store = engine::PreferenceStore::OpenInMemory();
    for (auto _ : state) store->SetString("store_manager", R"({"gold":120,"gems":3})");
}
BENCHMARK(BM_PreferenceWriteInMemory);

}  // namespace
