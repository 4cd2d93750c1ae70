/*
 * Times ObserverManager's DispatchEvent with ten listeners, first on a fixed list and then on one
 * that changes before each event. The listeners add to a local sum that is handed to DoNotOptimize
 * after the loop, so the compiler can't drop their work.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "core/observers/ObserverManager.h"

namespace {

struct BenchObserver {
    std::function<void(int)> OnValue;
    std::function<void()> OnOther;
};

// One event reaching 10 listeners, the common shape of a manager's dispatch.
void BM_ObserverDispatchTenListeners(benchmark::State& state) {
    Orvane::ObserverManager<BenchObserver> manager;
    // Keeps the handles alive until the benchmark ends, so none is released while events are
    // timed.
    std::vector<Orvane::ObserverHandlePtr> handles;
    long sum = 0;
    for (int i = 0; i < 10; ++i) {
        handles.push_back(manager.AddObserver(BenchObserver{.OnValue = [&sum](int v) { sum += v; }, .OnOther = {}}));
    }
    for (auto _ : state) {
        manager.DispatchEvent([](const BenchObserver& o) {
            if (o.OnValue) o.OnValue(1);
        });
    }
    benchmark::DoNotOptimize(sum);
    // Items are listener calls, ten per event, so items per second is ten times the dispatch rate.
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_ObserverDispatchTenListeners);

// The same dispatch when a listener joins and leaves before every event, so each dispatch
// rebuilds its snapshot.
void BM_ObserverDispatchAfterChange(benchmark::State& state) {
    Orvane::ObserverManager<BenchObserver> manager;
    std::vector<Orvane::ObserverHandlePtr> handles;
    long sum = 0;
    for (int i = 0; i < 10; ++i) {
        handles.push_back(manager.AddObserver(BenchObserver{.OnValue = [&sum](int v) { sum += v; }, .OnOther = {}}));
    }
    for (auto _ : state) {
        auto extra = manager.AddObserver(BenchObserver{});
        extra->Dispose();
        manager.DispatchEvent([](const BenchObserver& o) {
            // Observers may leave a callback empty, and calling an empty std::function throws
            // std::bad_function_call.
            if (o.OnValue) o.OnValue(1);
        });
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ObserverDispatchAfterChange);

}  // namespace
