/*
 * Times saving one JSON record and reading it back through JsonDataManager, once over a
 * PreferenceStore on disk and once over one in memory. Each benchmark opens its own store and
 * passes it to SaveAndRead, which holds the timed loop, so the gap between the two figures is the
 * cost of the disk.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/data/JsonDataManager.h"
#include "core/data/JsonRecord.h"
#include "platform/core/PreferenceStore.h"

namespace BenchRecords {

// About the size of the store's balance record.
struct StoreRecord {
    std::map<std::string, int> balances;
    std::vector<std::string> equipped_items;
    int version = 1;
};
ORVANE_JSON_RECORD(StoreRecord, balances, equipped_items, version)

StoreRecord Sample() {
    StoreRecord record;
    for (int i = 0; i < 20; ++i) {
        // Values run from 0 for item_0 to 703 (19 * 37) for item_19.
        record.balances["item_" + std::to_string(i)] = i * 37;
    }
    record.equipped_items = {"skin_hero_2", "skin_bomb_1"};
    return record;
}

}  // namespace BenchRecords

namespace {

using BenchRecords::StoreRecord;

void SaveAndRead(benchmark::State& state, engine::PreferenceStore& store) {
    Orvane::JsonDataManager data(store);
    StoreRecord record = BenchRecords::Sample();
    for (auto _ : state) {
        // Changing the version on each pass keeps a Set from writing the same record as the one
        // before.
        record.version++;
        data.Set("store_manager", record);
        auto back = data.Get("store_manager", StoreRecord{});
        benchmark::DoNotOptimize(back);
    }
}

// Each Set is a committed SQLite transaction on disk (WAL).
void BM_RecordSaveAndReadOnDisk(benchmark::State& state) {
    // The process id keeps benchmark processes running at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("bench-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        // The inner scope ends the store's lifetime here before the folder under it is removed.
        auto store = engine::PreferenceStore::Open(folder / "prefs.db");
        SaveAndRead(state, *store);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordSaveAndReadOnDisk);

// The same through a store in memory: the JSON and statement cost alone.
void BM_RecordSaveAndReadInMemory(benchmark::State& state) {
    auto store = engine::PreferenceStore::OpenInMemory();
    SaveAndRead(state, *store);
}
BENCHMARK(BM_RecordSaveAndReadInMemory);

}  // namespace
