#include <benchmark/benchmark.h>

#include "core/schedule/ScheduleManager.h"

namespace {

// One fixed step (1/60 s) of a scheduler holding 1,000 live repeating timers with mixed
// intervals, a few of which fire each step.
void BM_SchedulerStepThousandTimers(benchmark::State& state) {
    Orvane::ScheduleManager manager;
    long fired = 0;
    for (int i = 0; i < 1000; ++i) {
        const float interval = 0.1f + static_cast<float>(i % 50) * 0.05f;
        manager.Schedule(interval, [&fired](Orvane::IScheduleEntry&) { ++fired; });
    }
    for (auto _ : state) {
        manager.ProcessUpdate(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SchedulerStepThousandTimers);

// The same step when one one-shot is scheduled and fires every step, so the table also changes.
void BM_SchedulerStepWithChurn(benchmark::State& state) {
    Orvane::ScheduleManager manager;
    long fired = 0;
    for (int i = 0; i < 1000; ++i) {
        manager.Schedule(0.5f, [&fired](Orvane::IScheduleEntry&) { ++fired; });
    }
    for (auto _ : state) {
        manager.ScheduleOnce(0.0f, [&fired](Orvane::IScheduleEntry&) { ++fired; });
        manager.ProcessUpdate(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_SchedulerStepWithChurn);

}  // namespace
