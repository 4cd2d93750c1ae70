/*
 * Times two ways of getting services from a ServiceLocator: resolving one by its interface, and
 * injecting a whole View through the table it declares. Both benchmarks take the locator from
 * Filled before their loops start, so registering the services is not part of either figure.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"

namespace BenchServices {

// Audio inherits the ServiceInterface alias, so code given the concrete type can still find the
// interface it stands for.
class IAudio {
public:
    using ServiceInterface = IAudio;
    static constexpr std::string_view ServiceName = "Bench.IAudio";
    virtual ~IAudio() = default;
};
class Audio final : public IAudio {};

class IStore {
public:
    using ServiceInterface = IStore;
    static constexpr std::string_view ServiceName = "Bench.IStore";
    virtual ~IStore() = default;
};
class Store final : public IStore {};

class IMap {
public:
    using ServiceInterface = IMap;
    static constexpr std::string_view ServiceName = "Bench.IMap";
    virtual ~IMap() = default;
};
class Map final : public IMap {};

// A component with a few injected members, one of another tag.
class View {
public:
    static void DeclareInjections(Orvane::InjectTable<View>& table) {
        // The map is listed twice: as a field under "entity" and through SetMap under "". An
        // injection for "" therefore reaches _map by the setter, not by the field entry.
        table.Field(&View::_audio, "")
            .Field(&View::_store, "")
            .Field(&View::_map, "entity")
            .Property(&View::SetMap, "");
    }
    void SetMap(std::shared_ptr<IMap> map) { _map = std::move(map); }
    std::shared_ptr<IAudio> _audio;
    std::shared_ptr<IStore> _store;
    std::shared_ptr<IMap> _map;
};

}  // namespace BenchServices

namespace {

using namespace BenchServices;
namespace Ext = Orvane::ServiceLocatorExtensions;

Orvane::ServiceLocator& Filled() {
    static Orvane::ServiceLocator locator;
    // A static initializer runs once, so later calls return the same locator without providing the
    // services again.
    static const bool filled = [] {
        Ext::Provide(locator, std::make_shared<Audio>());
        Ext::Provide(locator, std::make_shared<Store>());
        Ext::Provide(locator, std::make_shared<Map>());
        return true;
    }();
    (void)filled;
    return locator;
}

void BM_Resolve(benchmark::State& state) {
    auto& locator = Filled();
    for (auto _ : state) {
        auto store = Ext::Resolve<IStore>(locator);
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(BM_Resolve);

// Three members (two fields and a property) for the tag "", plan cached after the first call.
void BM_ResolveInjection(benchmark::State& state) {
    auto& locator = Filled();
    View view;
    // This untimed call pays for building the plan, leaving the loop to measure repeat injections
    // into the same view.
    locator.ResolveInjection(view, "");
    for (auto _ : state) {
        locator.ResolveInjection(view, "");
        benchmark::DoNotOptimize(view._audio);
    }
}
BENCHMARK(BM_ResolveInjection);

}  // namespace
