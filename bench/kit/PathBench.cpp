// Path searches on the 26 x 26 game grid (level 1's blocks) and on 512 x 512 grids with 30% random
// walls. bench/peer/pathbench.js builds the same grids and queries (same generator, same seeds)
// for a widely used JavaScript grid path-finding library; bench/peer/run.sh prints both side by
// side. With TANKS_PATH_LENGTHS=FILE the path length of every query is written to FILE so that the
// two sides' lengths can be compared query by query. QueueOnly replays the grid-step searches'
// queue work alone, the part of a search that the order of its expansions fixes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "kit/grid/Matrix.h"
#include "kit/paths/GenericPathFinder.h"
#include "kit/paths/SlotHeap.h"
#include "platform/core/Json.h"

namespace {

constexpr int MoverMask = 2;  // ground
constexpr int WallMask = 4;   // the game's blocks
constexpr float RaycastOffset = 0.0f;
constexpr float RaycastMaxCost = 100.0f;

// xorshift32, written the same way in pathbench.js.
struct Generator {
    std::uint32_t state;
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

struct Query {
    Orvane::Cell from;
    Orvane::Cell to;
};

struct Grid {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<bool> walls;  // y * width + x
    bool groundCost = false;  // the game grid gives every cell the ground block (cost 1)
    std::vector<Query> queries;

    [[nodiscard]] bool IsWall(int x, int y) const {
        return walls[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

void AddQueries(Grid& grid, std::uint32_t seed, int count) {
    Generator random{seed};
    auto pick = [&] {
        for (;;) {
            const int x = static_cast<int>(random.Next() % static_cast<std::uint32_t>(grid.width));
            const int y = static_cast<int>(random.Next() % static_cast<std::uint32_t>(grid.height));
            if (!grid.IsWall(x, y)) {
                return Orvane::Cell{x, y};
            }
        }
    };
    while (static_cast<int>(grid.queries.size()) < count) {
        const Orvane::Cell from = pick();
        const Orvane::Cell to = pick();
        if (!(from == to)) {
            grid.queries.push_back({from, to});
        }
    }
}

// Level 1's walls. With groundCost every cell also holds the game's ground block (cost 1), so a
// step costs 2 and the Manhattan heuristic is half the true cost: the search the game would run.
// Without it a step costs 1, the same search problem as the peer library's.
Grid GameGrid(bool groundCost) {
    Grid grid;
    grid.name = groundCost ? "game26ground" : "game26";
    std::ifstream file(std::string(TANKS_ASSET_DIR) + "/levels/level_01.tmj");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::optional<engine::Json> map = engine::TryParseJson(text);
    if (!map) {
        std::fprintf(stderr, "PathBench: cannot read level_01.tmj\n");
        std::exit(1);
    }
    grid.width = (*map)["width"].get<int>();
    grid.height = (*map)["height"].get<int>();
    grid.walls.assign(static_cast<std::size_t>(grid.width * grid.height), false);
    grid.groundCost = groundCost;
    for (const engine::Json& layer : (*map)["layers"]) {
        if (layer.value("name", "") != "Blocks") {
            continue;
        }
        const engine::Json& data = layer["data"];
        for (int row = 0; row < grid.height; ++row) {
            for (int x = 0; x < grid.width; ++x) {
                // Tiled's rows run top-down, ours bottom-up.
                if (data[static_cast<std::size_t>(row * grid.width + x)].get<std::int64_t>() != 0) {
                    grid.walls[static_cast<std::size_t>((grid.height - 1 - row) * grid.width + x)] = true;
                }
            }
        }
    }
    AddQueries(grid, 1, 200);
    return grid;
}

Grid RandomGrid(std::uint32_t seed, int queries) {
    Grid grid;
    grid.name = "random512_" + std::to_string(seed);
    grid.width = 512;
    grid.height = 512;
    grid.walls.resize(static_cast<std::size_t>(grid.width * grid.height));
    Generator random{seed};
    for (std::size_t i = 0; i < grid.walls.size(); ++i) {
        grid.walls[i] = random.Next() % 1000 < 300;
    }
    AddQueries(grid, seed + 1000, queries);
    return grid;
}

const std::vector<Grid>& Grids() {
    static const std::vector<Grid> grids{GameGrid(false), RandomGrid(11, 10), RandomGrid(12, 10), GameGrid(true)};
    return grids;
}

std::unique_ptr<Orvane::Matrix> BuildMatrix(const Grid& grid) {
    auto matrix = std::make_unique<Orvane::Matrix>(grid.width, grid.height);
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (grid.groundCost) {
                matrix->AddBlock({x, y}, MoverMask, 1.0f);
            }
            if (grid.IsWall(x, y)) {
                matrix->AddBlock({x, y}, WallMask, 0.0f);
            }
        }
    }
    // The matrix caches neighbour arrays on first use; warm it so every search sees the same state.
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            benchmark::DoNotOptimize(matrix->GetNeighborPositions({x, y}, MoverMask));
        }
    }
    return matrix;
}

enum class Rule { AStar, Theta, LazyTheta };

const char* RuleName(Rule rule) {
    return rule == Rule::AStar ? "astar" : (rule == Rule::Theta ? "theta" : "lazytheta");
}

std::unique_ptr<Orvane::IPathFinder> MakeFinder(Rule rule, Orvane::IMatrix& matrix) {
    if (rule == Rule::AStar) {
        return Orvane::GenericPathFinder::CreateAStar(matrix, MoverMask);
    }
    return Orvane::GenericPathFinder::CreateThetaStar(matrix, MoverMask, RaycastOffset, RaycastMaxCost,
                                                      rule == Rule::LazyTheta);
}

double Length(const std::optional<Orvane::Path>& path) {
    if (!path) {
        return -1.0;
    }
    double length = 0.0;
    for (std::size_t i = 1; i < path->size(); ++i) {
        length += engine::Vector2::Distance((*path)[i - 1], (*path)[i]);
    }
    return length;
}

void WriteLengths() {
    const char* out = std::getenv("TANKS_PATH_LENGTHS");
    if (out == nullptr || *out == '\0') {
        return;
    }
    std::ofstream file(out);
    for (const Grid& grid : Grids()) {
        const auto matrix = BuildMatrix(grid);
        for (const Rule rule : {Rule::AStar, Rule::Theta, Rule::LazyTheta}) {
            const auto finder = MakeFinder(rule, *matrix);
            for (std::size_t q = 0; q < grid.queries.size(); ++q) {
                const Query& query = grid.queries[q];
                finder->Process({static_cast<float>(query.from.x), static_cast<float>(query.from.y)},
                                std::span<const Orvane::Cell>(&query.to, 1));
                char line[128];
                std::snprintf(line, sizeof line, "%s %s %zu %.4f\n", RuleName(rule), grid.name.c_str(), q,
                              Length(finder->Trace(query.to)));
                file << line;
            }
        }
    }
}

void BM_PathSearch(benchmark::State& state, Rule rule, std::size_t gridIndex) {
    static const bool lengthsWritten = (WriteLengths(), true);
    (void)lengthsWritten;
    const Grid& grid = Grids()[gridIndex];
    const auto matrix = BuildMatrix(grid);
    const auto finder = MakeFinder(rule, *matrix);
    std::size_t reached = 0;
    for (auto _ : state) {
        reached = 0;
        for (const Query& query : grid.queries) {
            finder->Process({static_cast<float>(query.from.x), static_cast<float>(query.from.y)},
                            std::span<const Orvane::Cell>(&query.to, 1));
            const std::optional<Orvane::Path> path = finder->Trace(query.to);
            reached += path.has_value() ? 1 : 0;
            benchmark::DoNotOptimize(path);
        }
    }
    const double searches = static_cast<double>(grid.queries.size());
    state.counters["searches"] = searches;
    state.counters["reached"] = static_cast<double>(reached);
    state.counters["us_per_search"] = benchmark::Counter(
        searches * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Forwards to a matrix and records the cells whose neighbours a search asks for: the cells it
// expands, in order.
class RecordingMatrix final : public Orvane::IMatrix {
public:
    explicit RecordingMatrix(Orvane::IMatrix& inner) : _inner(inner) {}
    int Width() const override { return _inner.Width(); }
    int Height() const override { return _inner.Height(); }
    int AddBlock(Orvane::Cell position, int mask, float cost) override { return _inner.AddBlock(position, mask, cost); }
    bool RemoveBlock(int id) override { return _inner.RemoveBlock(id); }
    void RemoveBlock(Orvane::Cell position) override { _inner.RemoveBlock(position); }
    void Link(Orvane::Cell from, Orvane::Cell to) override { _inner.Link(from, to); }
    Orvane::MatrixCost GetCost(Orvane::Cell position, int mask) override { return _inner.GetCost(position, mask); }
    Orvane::NeighborListPtr GetNeighborPositions(Orvane::Cell position, int mask) override {
        asked.push_back(position);
        return _inner.GetNeighborPositions(position, mask);
    }
    Orvane::RaycastHit Raycast(engine::Vector2 from, engine::Vector2 to, int mask, float maxCost) override {
        ++raycasts;
        return _inner.Raycast(from, to, mask, maxCost);
    }

    std::vector<Orvane::Cell> asked;
    std::size_t raycasts = 0;

private:
    Orvane::IMatrix& _inner;
};

// The same searches' neighbour questions asked of the matrix alone, in the same order: the part of
// a search's time that the matrix's cache lookups take.
void BM_MatrixNeighborsOnly(benchmark::State& state, Rule rule, std::size_t gridIndex) {
    const Grid& grid = Grids()[gridIndex];
    const auto matrix = BuildMatrix(grid);
    RecordingMatrix recording(*matrix);
    const auto finder = MakeFinder(rule, recording);
    for (const Query& query : grid.queries) {
        finder->Process({static_cast<float>(query.from.x), static_cast<float>(query.from.y)},
                        std::span<const Orvane::Cell>(&query.to, 1));
    }
    const std::vector<Orvane::Cell> asked = recording.asked;
    for (auto _ : state) {
        for (const Orvane::Cell& cell : asked) {
            benchmark::DoNotOptimize(matrix->GetNeighborPositions(cell, MoverMask));
        }
    }
    const double searches = static_cast<double>(grid.queries.size());
    state.counters["neighbor_questions_per_search"] = static_cast<double>(asked.size()) / searches;
    state.counters["raycasts_per_search"] = static_cast<double>(recording.raycasts) / searches;
    state.counters["us_per_search"] = benchmark::Counter(
        searches * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One operation of a search's queue, as the dense grid-step search makes them.
struct QueueStep {
    enum Kind : std::uint8_t { Start, Push, Update, Take };
    Kind kind;
    std::uint32_t slot;
    float priority;
};

// The grid-step searches of a grid written out once more, only to record their queue's work in
// order; slots past the grid's cells are seeds outside it. The cells it expands are checked
// against those the finder expands, so the record is the finder's own queue work.
std::vector<QueueStep> RecordGridStepQueue(const Grid& grid) {
    const auto matrix = BuildMatrix(grid);
    RecordingMatrix recording(*matrix);
    const auto finder = MakeFinder(Rule::AStar, recording);
    const int width = grid.width;
    const int height = grid.height;
    const auto area = static_cast<std::uint32_t>(width * height);
    std::vector<float> cost(area + 4);
    std::vector<std::uint8_t> state(area + 4);  // 0 fresh, 1 open, 2 closed
    std::vector<QueueStep> steps;
    std::vector<Orvane::Cell> expanded;
    for (const Query& query : grid.queries) {
        finder->Process({static_cast<float>(query.from.x), static_cast<float>(query.from.y)},
                        std::span<const Orvane::Cell>(&query.to, 1));
        std::fill(state.begin(), state.end(), std::uint8_t{0});
        std::vector<Orvane::Cell> outside;
        auto slotOf = [&](Orvane::Cell cell) -> std::uint32_t {
            if (cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height) {
                return static_cast<std::uint32_t>(cell.y * width + cell.x);
            }
            for (std::size_t i = 0; i < outside.size(); ++i) {
                if (outside[i] == cell) {
                    return area + static_cast<std::uint32_t>(i);
                }
            }
            outside.push_back(cell);
            return area + static_cast<std::uint32_t>(outside.size() - 1);
        };
        auto cellOf = [&](std::uint32_t slot) {
            return slot < area ? Orvane::Cell{static_cast<int>(slot) % width, static_cast<int>(slot) / width}
                               : outside[slot - area];
        };
        // A cell's entry cost, or nothing for a wall; cells outside the grid hold no blocks.
        auto entry = [&](Orvane::Cell cell) -> std::optional<float> {
            if (cell.x < 0 || cell.y < 0 || cell.x >= width || cell.y >= height) {
                return 0.0f;
            }
            if (grid.IsWall(cell.x, cell.y)) {
                return std::nullopt;
            }
            return grid.groundCost ? 1.0f : 0.0f;
        };
        auto score = [&](Orvane::Cell cell) {
            return static_cast<float>(std::llabs(static_cast<std::int64_t>(cell.x) - query.to.x) +
                                      std::llabs(static_cast<std::int64_t>(cell.y) - query.to.y));
        };
        // The queue's order itself comes from the slot heap, fed the same steps.
        std::vector<Orvane::Internal::SlotHeapEntry> heap(Orvane::Internal::SlotHeapCapacity(area + 4));
        std::vector<std::int32_t> positions(area + 4);
        std::int32_t count = 0;
        Orvane::Internal::SlotHeapClear(heap.data());
        steps.push_back({QueueStep::Start, 0, 0.0f});
        // The seeds around a cell-centre source, in the order the finder takes them.
        for (const Orvane::Cell offset :
             {Orvane::Cell{0, 1}, Orvane::Cell{0, -1}, Orvane::Cell{1, 0}, Orvane::Cell{-1, 0}}) {
            const Orvane::Cell seed = query.from + offset;
            const std::optional<float> seedCost = entry(seed);
            if (!seedCost) {
                continue;
            }
            const std::uint32_t slot = slotOf(seed);
            cost[slot] = 1.0f + (seed == query.to ? 0.0f : *seedCost);
            state[slot] = 1;
            steps.push_back({QueueStep::Push, slot, cost[slot] + score(seed)});
            Orvane::Internal::SlotHeapPush(heap.data(), positions.data(), count, slot, steps.back().priority, false);
        }
        while (count > 0) {
            const std::uint32_t slot = Orvane::Internal::SlotHeapPop(heap.data(), positions.data(), count);
            steps.push_back({QueueStep::Take, slot, 0.0f});
            state[slot] = 2;
            const Orvane::Cell key = cellOf(slot);
            if (key == query.to) {
                break;
            }
            expanded.push_back(key);
            // Matrix::Directions order: left, right, up, down, inside the grid only.
            for (const Orvane::Cell offset : Orvane::Matrix::Directions) {
                const Orvane::Cell next = key + offset;
                if (next.x < 0 || next.y < 0 || next.x >= width || next.y >= height) {
                    continue;
                }
                const std::optional<float> nextEntry = entry(next);
                const std::uint32_t nextSlot = slotOf(next);
                if (!nextEntry || state[nextSlot] == 2) {
                    continue;
                }
                const float known = state[nextSlot] == 1 ? cost[nextSlot] : std::numeric_limits<float>::max();
                const float nextCost = cost[slot] + (next == query.to ? 0.0f : *nextEntry) + 1.0f;
                if (!(nextCost < known)) {
                    continue;
                }
                cost[nextSlot] = nextCost;
                const bool queued = state[nextSlot] == 1;
                state[nextSlot] = 1;
                const QueueStep step{queued ? QueueStep::Update : QueueStep::Push, nextSlot, nextCost + score(next)};
                steps.push_back(step);
                Orvane::Internal::SlotHeapPush(heap.data(), positions.data(), count, nextSlot, step.priority, queued);
            }
        }
    }
    if (expanded != recording.asked) {
        std::fprintf(stderr, "PathBench: the recorded queue work does not expand what the finder expands\n");
        std::exit(1);
    }
    return steps;
}

// The grid-step searches' queue work alone, replayed on the slot heap: the part of a search that
// the order of its expansions fixes, since no other queue gives the same order among equal
// priorities.
void BM_QueueOnly(benchmark::State& state, std::size_t gridIndex) {
    const Grid& grid = Grids()[gridIndex];
    const std::vector<QueueStep> steps = RecordGridStepQueue(grid);
    const auto slots = static_cast<std::size_t>(grid.width * grid.height) + 4;
    std::vector<Orvane::Internal::SlotHeapEntry> heap(Orvane::Internal::SlotHeapCapacity(slots));
    std::vector<std::int32_t> positions(slots);
    std::size_t takes = 0;
    for (auto _ : state) {
        std::int32_t count = 0;
        takes = 0;
        for (const QueueStep& step : steps) {
            switch (step.kind) {
                case QueueStep::Start:
                    count = 0;
                    Orvane::Internal::SlotHeapClear(heap.data());
                    break;
                case QueueStep::Push:
                case QueueStep::Update:
                    Orvane::Internal::SlotHeapPush(heap.data(), positions.data(), count, step.slot, step.priority,
                                                   step.kind == QueueStep::Update);
                    break;
                case QueueStep::Take:
                    benchmark::DoNotOptimize(Orvane::Internal::SlotHeapPop(heap.data(), positions.data(), count));
                    ++takes;
                    break;
            }
        }
    }
    const double searches = static_cast<double>(grid.queries.size());
    state.counters["takes_per_search"] = static_cast<double>(takes) / searches;
    state.counters["us_per_search"] = benchmark::Counter(
        searches * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RegisterAll() {
    for (const Rule rule : {Rule::AStar, Rule::Theta, Rule::LazyTheta}) {
        for (std::size_t g = 0; g < Grids().size(); ++g) {
            const std::string name = std::string("PathSearch/") + RuleName(rule) + "/" + Grids()[g].name;
            benchmark::RegisterBenchmark(name.c_str(), BM_PathSearch, rule, g)->Unit(benchmark::kMicrosecond);
            const std::string floor = std::string("MatrixNeighborsOnly/") + RuleName(rule) + "/" + Grids()[g].name;
            benchmark::RegisterBenchmark(floor.c_str(), BM_MatrixNeighborsOnly, rule, g)->Unit(benchmark::kMicrosecond);
        }
    }
    for (std::size_t g = 0; g < Grids().size(); ++g) {
        const std::string name = std::string("QueueOnly/astar/") + Grids()[g].name;
        benchmark::RegisterBenchmark(name.c_str(), BM_QueueOnly, g)->Unit(benchmark::kMicrosecond);
    }
}

const bool registered = (RegisterAll(), true);

}  // namespace
