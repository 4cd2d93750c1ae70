// A level build's tile pass on a 26 x 26 map, and the matrix queries path searches make.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "kit/grid/Matrix.h"
#include "kit/grid/MatrixExtensions.h"
#include "kit/tiles/ITileProcessor.h"
#include "kit/tiles/ITilemap.h"
#include "kit/tiles/MatrixHandler.h"
#include "kit/tiles/SingleTileHandler.h"
#include "kit/tiles/SingleTileProcessor.h"
#include "kit/tiles/TileFilter.h"
#include "kit/tiles/TileManager.h"
#include "kit/tiles/TilePostValidator.h"
#include "kit/tiles/TilePreValidator.h"
#include "kit/tiles/TilemapHandler.h"
#include "kit/tiles/TilesetOffset.h"
#include "platform/tilemap/TileCodec.h"
#include "platform/tilemap/TilemapGroup.h"
#include "platform/tilemap/Tileset.h"

namespace {

using namespace Orvane;

// Width and height of the map. BM_MatrixRaycast writes its far edge as 25, which is MapSize - 1,
// so the two must change together.
constexpr int MapSize = 26;

// Ground everywhere, a brick wall pattern, steel walls on the border, water patches and a few
// item tiles from a second tileset at offset 40.
class BenchMap final : public ITilemap {
public:
    BenchMap() {
        auto terrain = std::make_shared<engine::Tileset>("terrain", 1, 40);
        auto items = std::make_shared<engine::Tileset>("items", 41, 40);
        _group.AddTileset(terrain);
        _group.AddTileset(items);
        auto& ground = _group.AddLayer("ground", terrain);
        auto& walls = _group.AddLayer("walls", terrain);
        auto& props = _group.AddLayer("props", items);
        for (int y = 0; y < MapSize; ++y) {
            for (int x = 0; x < MapSize; ++x) {
                // Tile 2 lies on every fifth diagonal and tile 1 elsewhere, so the ground filter
                // has two ids to match.
                ground.SetWord(x, y, engine::TileCodec::Encode((x + y) % 5 == 0 ? 2 : 1));
                // The order of the tests decides who gets a cell: the border wins over brick, and
                // brick over water. Cell (2, 3) is in a brick column, but 3 % 3 is 0, so it falls
                // through to the last test, where 14 + 9 = 23 makes it water.
                if (x == 0 || y == 0 || x == MapSize - 1 || y == MapSize - 1) {
                    walls.SetWord(x, y, engine::TileCodec::Encode(11));
                } else if (x % 4 == 2 && y % 3 != 0) {
                    // Two of the flag arguments change with column and row, so bricks are encoded
                    // in four combinations instead of one repeated word.
                    walls.SetWord(x, y, engine::TileCodec::Encode(10, 0, x % 8 == 2, false, y % 2 == 0));
                } else if ((x * 7 + y * 3) % 23 == 0) {
                    walls.SetWord(x, y, engine::TileCodec::Encode(12));
                }
                // A separate test, not part of the chain above, so an item can share a cell with a
                // wall: (0, 0) holds ground, steel and an item.
                if ((x * 5 + y * 11) % 37 == 0) {
                    props.SetWord(x, y, engine::TileCodec::Encode(3));
                }
            }
        }
        // The type needs its namespace here, since the plain name finds the method below first.
        // The offset of 40 turns item tile 3 into id 43, the id that the pipeline's filter asks
        // for.
        _offsets = std::make_shared<Orvane::TilesetOffset>(
            std::vector<Orvane::TilesetOffset::Data>{{"terrain", 0}, {"items", 40}});
    }

    // The pointer stays owned by the map, so the map must outlive whoever keeps it; the benchmarks
    // declare it before their managers.
    const ITilesetOffset* TilesetOffset() const override { return _offsets.get(); }
    std::vector<engine::TilemapLayer*> Tilemaps() const override {
        std::vector<engine::TilemapLayer*> layers;
        for (const auto& layer : _group.Layers()) {
            layers.push_back(layer.get());
        }
        return layers;
    }

private:
    engine::TilemapGroup _group;
    std::shared_ptr<const Orvane::TilesetOffset> _offsets;
};

// Consumes what it is given, like an entity handler without the entity.
class ConsumeHandler final : public ITileHandler {
public:
    void Handle(IServiceLocator&, const GridInfo&, const TileList& data, TileList& consumed) override {
        // Takes just the first tile of the list and needs a list that is not empty, as front() has
        // no meaning on an empty one.
        consumed.push_back(data.front());
    }
};

std::shared_ptr<TileFilter> Ids(std::initializer_list<int> ids) { return std::make_shared<TileFilter>(ids); }

// One reset's worth: read the map, validate, copy the ground onto a layer with base costs,
// dispatch walls, water and items through filters into matrix blocks, validate again.
void BM_TilePipelinePass(benchmark::State& state) {
    const BenchMap map;
    for (auto _ : state) {
        // Locator, matrix and target layer are new in each pass; a matrix kept across passes would
        // gather another 676 ground blocks every time.
        ServiceLocator locator;
        auto matrix = std::make_shared<Matrix>(MapSize, MapSize);
        // Has to come before the builder runs: MatrixHandler is constructed without a matrix, and
        // Handle is passed only the locator to find services with.
        ServiceLocatorExtensions::Provide(locator, matrix);
        engine::TilemapLayer groundCopy("ground copy");

        TileManager manager(map);
        TilePreValidator pre;
        TileProcessorExtensions::Process(pre, locator, manager);

        // The handler gets groundCopy by reference, so the layer is declared first and is
        // destroyed after the processor.
        SingleTileProcessor copier(std::make_shared<SingleTileHandler>(
            SingleTileHandler::FilterHandlers{{Ids({1, 2}), std::make_shared<TilemapHandler>(groundCopy, 0, 0)}}));
        TileProcessorExtensions::Process(copier, locator, manager);
        for (int x = 0; x < manager.Width(); ++x) {
            for (int y = 0; y < manager.Height(); ++y) {
                MatrixExtensions::AddBlock(*matrix, x, y, 2, 1.0f);
            }
        }

        auto consume = std::make_shared<ConsumeHandler>();
        // With the copier's ids 1 and 2, these filters cover every tile id the map produces, so a
        // new id in BenchMap needs an entry here too. Walls go in under mask 4, while water uses
        // the ground's mask 2 with a cost of 90. Items are consumed without adding a block. One
        // consumer can serve all three entries because it holds no state.
        SingleTileProcessor builder(std::make_shared<SingleTileHandler>(
            SingleTileHandler::FilterHandlers{{Ids({10, 11}), std::make_shared<MatrixHandler>(consume, 4, 0.0f)},
                                              {Ids({12}), std::make_shared<MatrixHandler>(consume, 2, 90.0f)},
                                              {Ids({43}), consume}}));
        TileProcessorExtensions::Process(builder, locator, manager);

        TilePostValidator post;
        TileProcessorExtensions::Process(post, locator, manager);
        benchmark::DoNotOptimize(matrix->GetCost({5, 5}, 2));
    }
    // An item is one map cell, so the reported rate is cells per second, 676 for each pass.
    state.SetItemsProcessed(state.iterations() * MapSize * MapSize);
}
BENCHMARK(BM_TilePipelinePass)->Unit(benchmark::kMicrosecond);

void BM_TileManagerRead(benchmark::State& state) {
    const BenchMap map;
    for (auto _ : state) {
        // The manager is built inside the loop because reading the map is the work being measured;
        // the map itself is made once, outside.
        TileManager manager(map);
        benchmark::DoNotOptimize(manager.GetTileData(3, 3).size());
    }
    state.SetItemsProcessed(state.iterations() * MapSize * MapSize);
}
BENCHMARK(BM_TileManagerRead)->Unit(benchmark::kMicrosecond);

// A level's matrix: ground everywhere, walls on every fourth column.
std::unique_ptr<Matrix> LevelMatrix() {
    auto matrix = std::make_unique<Matrix>(MapSize, MapSize);
    for (int x = 0; x < MapSize; ++x) {
        for (int y = 0; y < MapSize; ++y) {
            matrix->AddBlock({x, y}, 2, 1.0f);
            // Walls stand at x = 2, 6, 10, 14, 18 and 22, with gaps at y = 0, 5, 10 and so on up
            // to 25, which keeps the columns passable. Wall cells carry the ground block as well.
            if (x % 4 == 2 && y % 5 != 0) {
                matrix->AddBlock({x, y}, 4, 0.0f);
            }
        }
    }
    return matrix;
}

// Every cell's neighbours from a cold cache, as the first search after a reset sees them.
void BM_MatrixNeighborsCold(benchmark::State& state) {
    for (auto _ : state) {
        // The matrix caches neighbours on first use, so a cold pass needs a new one each time;
        // building it is kept out of the measured time.
        state.PauseTiming();
        auto matrix = LevelMatrix();
        state.ResumeTiming();
        for (int x = 0; x < MapSize; ++x) {
            for (int y = 0; y < MapSize; ++y) {
                benchmark::DoNotOptimize(matrix->GetNeighborPositions({x, y}, 2));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * MapSize * MapSize);
}
BENCHMARK(BM_MatrixNeighborsCold)->Unit(benchmark::kMicrosecond);

void BM_MatrixNeighborsWarm(benchmark::State& state) {
    // Built once, so the first pass fills the neighbour cache and later passes read from it.
    auto matrix = LevelMatrix();
    for (auto _ : state) {
        for (int x = 0; x < MapSize; ++x) {
            for (int y = 0; y < MapSize; ++y) {
                benchmark::DoNotOptimize(matrix->GetNeighborPositions({x, y}, 2));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * MapSize * MapSize);
}
BENCHMARK(BM_MatrixNeighborsWarm)->Unit(benchmark::kMicrosecond);

// Diagonal rays across the map between free cells.
void BM_MatrixRaycast(benchmark::State& state) {
    auto matrix = LevelMatrix();
    for (auto _ : state) {
        for (int i = 0; i < MapSize; ++i) {
            // Each ray runs from (0, i) to (25, 25 - i), so all of them cross at (12.5, 12.5) with
            // differing slopes: i = 0 climbs the full diagonal, i = 12 is nearly flat. Columns 0
            // and 25 hold no walls, which keeps both ends free.
            benchmark::DoNotOptimize(
                MatrixExtensions::Raycast(*matrix, {0.0f, static_cast<float>(i)}, {25.0f, 25.0f - i}, 2, 1.0f, 0.3f));
        }
    }
    // Here an item is one ray, so the factor is MapSize once, not squared.
    state.SetItemsProcessed(state.iterations() * MapSize);
}
BENCHMARK(BM_MatrixRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
