/*
 * Measures the tilemap path in separate stages, so that a slowdown can be placed: loading from
 * disk with a full read, parsing alone, reading alone and writing alone. Reading goes through
 * ReadEveryCell, whose sum depends on each filled cell and is handed to DoNotOptimize so the work
 * cannot be dropped. The stages that skip loading prepare their text or map before the timed loop.
 */
#include "platform/tilemap/TileCodec.h"
#include "platform/tilemap/TiledMapLoader.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The sample level: 26 x 26 cells in three layers (background, objects, foreground).
const char* const SampleLevel = TANKS_ASSET_DIR "/../tests/fixtures/tilemap/sample_level.tmj";

// Returns the whole file as text, or an empty string if it cannot be opened.
std::string ReadSample() {
    std::ifstream in(SampleLevel, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads every cell of every layer the way the tile pipeline does: word, empty test, decode.
long ReadEveryCell(const engine::TilemapGroup& map) {
    long sum = 0;
    for (const auto& layer : map.Layers()) {
        // The bounds are inclusive at both ends, hence the <= in both loops.
        const engine::CellBounds bounds = layer->Bounds();
        const int offset = layer->TilesetOffset();
        for (int y = bounds.MinY(); y <= bounds.MaxY(); ++y) {
            for (int x = bounds.MinX(); x <= bounds.MaxX(); ++x) {
                const engine::TileWord word = layer->GetWord(x, y);
                // Empty cells cost only the word lookup and this test; they are not decoded.
                if (!engine::TileCodec::IsEmpty(word)) {
                    const engine::TileFields fields = engine::TileCodec::Decode(word);
                    sum += offset + fields.tileId + (fields.flipX ? 1 : 0);
                }
            }
        }
    }
    return sum;
}

void BM_LoadSampleLevelAndReadEveryCell(benchmark::State& state) {
    for (auto _ : state) {
        const engine::TilemapGroup map = engine::TiledMapLoader::LoadFile(SampleLevel);
        benchmark::DoNotOptimize(ReadEveryCell(map));
    }
}
BENCHMARK(BM_LoadSampleLevelAndReadEveryCell)->Unit(benchmark::kMicrosecond);

void BM_ParseSampleLevel(benchmark::State& state) {
    // Read once up front, so the loop times parsing without disk access.
    const std::string text = ReadSample();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::TiledMapLoader::Parse(text, "sample_level.tmj"));
    }
}
BENCHMARK(BM_ParseSampleLevel)->Unit(benchmark::kMicrosecond);

void BM_ReadEveryCell(benchmark::State& state) {
    const engine::TilemapGroup map = engine::TiledMapLoader::LoadFile(SampleLevel);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadEveryCell(map));
    }
    // Counts cells visited, empty ones too: 26 * 26 * 3 = 2028 per pass.
    state.SetItemsProcessed(state.iterations() * 26 * 26 * 3);
}
BENCHMARK(BM_ReadEveryCell);

// Copying art into an empty layer cell by cell, rows from the bottom, as the art pass does.
void BM_WriteLayerCellByCell(benchmark::State& state) {
    for (auto _ : state) {
        // A new layer each time, so every pass starts empty and includes whatever the layer does
        // to take in new cells.
        engine::TilemapLayer layer("art");
        for (int y = 0; y < 26; ++y) {
            for (int x = 0; x < 26; ++x) {
                // The ids run from 0 to 50, so neighbouring cells differ.
                layer.SetWord(x, y, engine::TileCodec::Encode(x + y));
            }
        }
        benchmark::DoNotOptimize(layer.GetWord(25, 25));
    }
    state.SetItemsProcessed(state.iterations() * 26 * 26);
}
BENCHMARK(BM_WriteLayerCellByCell);

}  // namespace
