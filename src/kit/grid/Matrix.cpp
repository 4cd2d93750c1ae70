/*
 * Keeps the blocks of each cell and answers from them what entering a cell costs, which neighbours
 * can be entered and where a ray is stopped. Costs are worked out in ComputeCost from a cell's
 * block list; GetCost, DenseCost and the neighbour arrays remember the results, so queries change
 * shared state too. Edits follow one order: change _blocks or _links first, then drop the cached
 * answers that depended on the cell. A new way of editing has to do the same, or old answers stay
 * in use.
 */
#include "kit/grid/Matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Orvane {

namespace {

// Serves as infinity in Raycast but stays finite: for a segment of zero length error becomes
// MaxFloat - MaxFloat, which is 0, where infinity would give NaN.
constexpr float MaxFloat = std::numeric_limits<float>::max();

// Cell coordinates from whole floats; values the cell type cannot hold are refused instead of
// being converted with undefined behaviour.
std::int32_t ToCoordinate(float whole) {
    // The int maximum becomes 2147483648 as a float, so >= refuses the first value that no longer
    // fits. The minimum, -2147483648, would fit but is refused as well, which lets CheckCollision
    // compute s - 1 without overflow.
    if (!std::isfinite(whole) || whole <= static_cast<float>(std::numeric_limits<std::int32_t>::min()) ||
        whole >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        throw std::out_of_range("Raycast position is outside the grid's coordinate range");
    }
    return static_cast<std::int32_t>(whole);
}

float Axis(engine::Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

Cell AxisCell(int axis, std::int32_t onAxis, std::int32_t other) {
    return axis == 0 ? Cell{onAxis, other} : Cell{other, onAxis};
}

// Neighbour of a cell; wraps instead of overflowing for cells at the edge of the int range,
// which may hold blocks since cells are not tested against the bounds.
Cell Step(Cell position, Cell offset) {
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(position.x) + static_cast<std::uint32_t>(offset.x)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(position.y) + static_cast<std::uint32_t>(offset.y))};
}

bool NearlyEqual(float a, float b) {
    // The tolerance grows with the values: for 5 and 5.000004 it is about 5e-6, so they count as
    // equal. The denormal floor keeps it above zero, so that 0 and 0 still pass the strict
    // comparison.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

}  // namespace

// ClearCaches also works out _denseAllowed for the given size; without the call no mask would get
// a dense layer.
Matrix::Matrix(int width, int height) : _width(width), _height(height) { ClearCaches(); }

void Matrix::SetWidth(int width) {
    if (width != _width) {
        _width = width;
        // Dense slots are numbered with the width and neighbour arrays leave out cells beyond the
        // bounds, so neither survives a new width. The blocks stay, even those now outside.
        ClearCaches();
    }
}

void Matrix::SetHeight(int height) {
    if (height != _height) {
        _height = height;
        ClearCaches();
    }
}

void Matrix::Reset(int width, int height) {
    // The counter and _idToPosition restart together, so earlier ids lose their meaning: id 3
    // throws until four new blocks exist and then names the fourth of them.
    _blockCounter = 0;
    _width = width;
    _height = height;
    // Cells keep their (now empty) lists, so the next level's blocks reuse their memory; an empty
    // list answers like no list.
    for (auto& [cell, blocks] : _blocks) {
        blocks.clear();
    }
    _idToPosition.clear();
    _links.clear();
    ClearCaches();
}

void Matrix::ClearCaches() {
    _positionCosts.clear();
    _neighborPositions.clear();
    _layers.clear();
    // The product is taken in 64 bits because it can exceed an int. 1024 x 1024 is exactly the
    // limit and still gets dense layers; 1025 x 1024 does not.
    _denseAllowed = _width > 0 && _height > 0 && std::int64_t{_width} * _height <= MaxDenseCells;
}

Matrix::Layer* Matrix::DenseLayer(int mask) {
    for (const auto& layer : _layers) {
        if (layer->mask == mask) {
            return layer.get();
        }
    }
    // Layers go to masks in the order they are first asked and stay until ClearCaches. A fifth
    // mask gets null, and the queries of this class then use the hash tables.
    if (!_denseAllowed || _layers.size() >= MaxDenseLayers) {
        return nullptr;
    }
    // Held by unique_ptr, so a Layer pointer given out earlier stays valid when _layers grows for
    // another mask.
    auto layer = std::make_unique<Layer>();
    layer->mask = mask;
    layer->costs.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    _layers.push_back(std::move(layer));
    return _layers.back().get();
}

int Matrix::AddBlock(Cell position, int mask, float cost) {
    if (_blockCounter == std::numeric_limits<int>::max()) {
        throw std::overflow_error("Matrix has issued every block id");
    }
    // The id is also the index of the block's cell in _idToPosition, so the counter and that
    // vector must grow in step.
    const int id = _blockCounter++;
    auto& blocks = _blocks[position];
    if (blocks.capacity() == 0) {
        blocks.reserve(1);
    }
    blocks.push_back({id, mask, cost});
    _idToPosition.push_back(position);
    Invalidate(position);
    return id;
}

bool Matrix::RemoveBlock(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= _idToPosition.size()) {
        throw std::out_of_range("Block id was never issued by this matrix");
    }
    // The cell of an id is remembered after its block is gone, which tells a repeated removal
    // (false) from an id that was never issued (exception).
    const Cell position = _idToPosition[static_cast<std::size_t>(id)];
    bool removed = false;
    if (auto found = _blocks.find(position); found != _blocks.end()) {
        auto& blocks = found->second;
        const auto block = std::find_if(blocks.begin(), blocks.end(), [id](const Block& b) { return b.id == id; });
        if (block != blocks.end()) {
            blocks.erase(block);
            removed = true;
        }
    }
    Invalidate(position);
    return removed;
}

void Matrix::RemoveBlock(Cell position) {
    _blocks.erase(position);
    Invalidate(position);
}

void Matrix::Link(Cell from, Cell to) {
    auto& targets = _links[from];
    // A repeated link is ignored. Only the neighbour arrays of from gain an entry, so only those
    // are dropped.
    if (std::find(targets.begin(), targets.end(), to) == targets.end()) {
        targets.push_back(to);
        ClearNeighborCache(from);
    }
}

MatrixCost Matrix::ComputeCost(Cell position, int mask) const {
    const auto blocks = _blocks.find(position);
    if (blocks == _blocks.end()) {
        return {true, 0.0f};
    }
    MatrixCost answer{true, 0.0f};
    for (const Block& block : blocks->second) {
        // True when the block has a bit the caller lacks. For mask 5, a block of mask 4 gives 5 |
        // 4 = 5 and lets through, while one of mask 2 gives 7 and blocks. A block of mask 0 stops
        // nobody.
        if ((mask | block.mask) != mask) {
            return {false, 0.0f};
        }
        answer.cost += block.cost;
    }
    return answer;
}

MatrixCost Matrix::FillDenseCost(Layer& layer, std::size_t index) {
    const auto width = static_cast<std::size_t>(_width);
    // Reverses DenseIndex: with a width of 10, slot 23 is the cell (3, 2).
    const Cell position{static_cast<std::int32_t>(index % width), static_cast<std::int32_t>(index / width)};
    const MatrixCost answer = ComputeCost(position, layer.mask);
    layer.costs[index] = {answer.cost, answer.passable ? CostSlot::Passable : CostSlot::Blocked};
    return answer;
}

MatrixCost Matrix::GetCost(Cell position, int mask) {
    if (IsInside(position)) {
        if (Layer* layer = DenseLayer(mask)) {
            return DenseCost(*layer, DenseIndex(position));
        }
    }
    if (const auto found = _blocks.find(position); found == _blocks.end() || found->second.empty()) {
        // Nothing to cache: a cell without blocks costs nothing for everyone, and adding a block
        // invalidates the cell anyway. Not caching keeps long rays outside the map from filling it.
        return {true, 0.0f};
    }
    // Holds one entry per mask asked since the cell last changed; Invalidate empties the list but
    // leaves it in the table.
    auto& cache = _positionCosts[position];
    for (const auto& [cachedMask, cost] : cache) {
        if (cachedMask == mask) {
            return cost;
        }
    }
    const MatrixCost answer = ComputeCost(position, mask);
    cache.emplace_back(mask, answer);
    return answer;
}

NeighborListPtr Matrix::GetNeighborPositions(Cell position, int mask) {
    if (IsInside(position)) {
        if (Layer* layer = DenseLayer(mask)) {
            // The slots are made only now, so a mask used for rays or single costs alone pays for
            // no neighbour table. Taking the size of costs lets both tables share one index.
            if (layer->neighbors.empty()) {
                layer->neighbors.resize(layer->costs.size());
            }
            NeighborListPtr& cached = layer->neighbors[DenseIndex(position)];
            // Null means not made yet; a cell without passable neighbours holds an empty array and
            // is not worked out again. The reference survives MakeNeighbors, which asks costs for
            // the same mask and never resizes this table.
            if (!cached) {
                cached = MakeNeighbors(position, mask);
            }
            return cached;
        }
    }
    const auto found = _neighborPositions.find(position);
    if (found != _neighborPositions.end()) {
        for (const auto& [cachedMask, neighbors] : found->second) {
            if (cachedMask == mask) {
                return neighbors;
            }
        }
    }
    NeighborListPtr answer = MakeNeighbors(position, mask);
    // Looked up again: making the array may not touch this table, but a fresh lookup keeps that
    // from mattering.
    _neighborPositions[position].emplace_back(mask, answer);
    return answer;
}

NeighborListPtr Matrix::MakeNeighbors(Cell position, int mask) {
    auto neighbors = std::make_shared<NeighborList>();
    neighbors->reserve(Directions.size());
    for (const Cell offset : Directions) {
        const Cell next = Step(position, offset);
        if (!IsInside(next)) {
            continue;
        }
        if (const MatrixCost cost = GetCost(next, mask); cost.passable) {
            neighbors->push_back({next, cost.cost});
        }
    }
    // Adjacent cells are held to the bounds but linked ones are not, so a link can lead outside
    // the grid. A cell that is both adjacent and linked is listed twice.
    if (const auto links = _links.find(position); links != _links.end()) {
        for (const Cell linked : links->second) {
            if (const MatrixCost cost = GetCost(linked, mask); cost.passable) {
                neighbors->push_back({linked, cost.cost});
            }
        }
    }
    return neighbors;
}

bool Matrix::IsBlocked(Cell position, int mask, float maxCost) {
    const MatrixCost cost = GetCost(position, mask);
    // A cost equal to maxCost still lets through.
    return !cost.passable || cost.cost > maxCost;
}

// Walks the crossed cells one border at a time up to the first blocked one. From (0, 0) to (3, 1),
// dx is 3, dy is 1, n is 5 and error starts at 0.5 * 1 - 0.5 * 3 = -1; the cells are (0, 0), (1,
// 0), (2, 0), (2, 1), (3, 1). At (1, 0) error is 0, and a tie steps along x.
RaycastHit Matrix::Raycast(engine::Vector2 from, engine::Vector2 to, int mask, float maxCost) {
    // Traversal on the grid shifted by half a cell, where cell (x, y) is [x, x + 1) x [y, y + 1).
    const float x0 = from.x + 0.5f;
    const float y0 = from.y + 0.5f;
    const float x1 = to.x + 0.5f;
    const float y1 = to.y + 0.5f;
    const float dx = std::fabs(x1 - x0);
    const float dy = std::fabs(y1 - y0);
    const std::int32_t fx0 = ToCoordinate(std::floor(x0));
    const std::int32_t fy0 = ToCoordinate(std::floor(y0));
    const std::int32_t fx1 = ToCoordinate(std::floor(x1));
    const std::int32_t fy1 = ToCoordinate(std::floor(y1));

    std::int64_t x = fx0;
    std::int64_t y = fy0;
    // Cells still to test: the start cell plus one for each border crossed on either axis. Ends
    // far apart in the int range would overflow 32 bits.
    std::int64_t n = 1;
    std::int64_t stepX = 0;
    std::int64_t stepY = 0;
    // Compares the distance to the next x border times dy with the distance to the next y border
    // times dx. A positive value means the y border comes first; multiplying crosswise needs no
    // division by a zero dx or dy.
    float error = 0.0f;

    if (x1 - x0 == 0.0f) {
        // Without movement along x no x border is ever reached. As dx is 0, the y steps leave
        // error at this huge value and the walk keeps to y; the y case below mirrors this.
        error = MaxFloat;
    } else if (x1 > x0) {
        stepX = 1;
        n += std::int64_t{fx1} - fx0;
        error = (std::floor(x0) + 1.0f - x0) * dy;
    } else {
        stepX = -1;
        n += std::int64_t{fx0} - fx1;
        error = (x0 - std::floor(x0)) * dy;
    }

    if (y1 - y0 == 0.0f) {
        error -= MaxFloat;
    } else if (y1 > y0) {
        stepY = 1;
        n += std::int64_t{fy1} - fy0;
        error -= (std::floor(y0) + 1.0f - y0) * dx;
    } else {
        stepY = -1;
        n += std::int64_t{fy0} - fy1;
        error -= (y0 - std::floor(y0)) * dx;
    }

    // Looked up once, so the loop need not search _layers for cells inside the bounds. The pointer
    // holds for the whole walk, since nothing in it changes the bounds.
    Layer* const layer = DenseLayer(mask);
    bool blocked = false;
    for (; n > 0; --n) {
        // Every visited cell lies between the two end cells, so it fits the cell type.
        const Cell cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        const MatrixCost cost =
            layer != nullptr && IsInside(cell) ? DenseCost(*layer, DenseIndex(cell)) : GetCost(cell, mask);
        if (!cost.passable || cost.cost > maxCost) {
            blocked = true;
            break;
        }
        if (error > 0.0f) {
            y += stepY;
            // After a y step the next y border is one whole cell further, which weighs 1 * dx in
            // error; an x step adds 1 * dy for the same reason.
            error -= dx;
        } else {
            x += stepX;
            error += dy;
        }
    }
    if (!blocked) {
        return {false, 0.0f};
    }

    const float cx = static_cast<float>(x);
    const float cy = static_cast<float>(y);
    float tx = -MaxFloat;
    if (to.x - from.x != 0.0f) {
        const float r = 1.0f / (to.x - from.x);
        // The smaller of the two border fractions is the entry, whichever way the ray runs. From
        // (0, 0) to (4, 0), a blocked cell (2, 0) gives min(0.375, 0.625) = 0.375, and a blocked
        // start gives min(-0.125, 0.125) = -0.125. The outer max keeps a tiny x difference from
        // answering minus infinity.
        tx = std::max(std::min(r * (cx - 0.5f - from.x), r * (cx + 0.5f - from.x)), -MaxFloat);
    }
    if (to.y - from.y == 0.0f) {
        return {true, tx};
    }
    const float r = 1.0f / (to.y - from.y);
    const float ty = std::min(r * (cy - 0.5f - from.y), r * (cy + 0.5f - from.y));
    // The segment is in the cell once it has entered both its x and y range, so the later entry
    // counts. A vertical segment left tx at -MaxFloat, so ty wins.
    return {true, std::max(tx, ty)};
}

RaycastHit Matrix::RaycastNaive(engine::Vector2 from, engine::Vector2 to, int mask, float maxCost) {
    const Cell start{ToCoordinate(std::nearbyint(from.x)), ToCoordinate(std::nearbyint(from.y))};
    const Cell end{ToCoordinate(std::nearbyint(to.x)), ToCoordinate(std::nearbyint(to.y))};
    if (IsBlocked(start, mask, maxCost) || IsBlocked(end, mask, maxCost)) {
        return {true, 0.0f};
    }
    const bool sameColumn = start.x == end.x || NearlyEqual(from.x, to.x);
    const bool sameRow = start.y == end.y || NearlyEqual(from.y, to.y);
    if (sameColumn && sameRow) {
        return {false, 0.0f};
    }
    if (sameColumn) {
        return CheckCollision(from, to, mask, 1, maxCost);
    }
    // Borders along x and along y are scanned separately, and each scan stops at its own first
    // hit; the smaller fraction is therefore the earlier one on the segment.
    RaycastHit best = CheckCollision(from, to, mask, 0, maxCost);
    if (!sameRow) {
        const RaycastHit onY = CheckCollision(from, to, mask, 1, maxCost);
        if (onY.hit && (!best.hit || onY.fraction < best.fraction)) {
            best = onY;
        }
    }
    return best;
}

RaycastHit Matrix::CheckCollision(engine::Vector2 from, engine::Vector2 to, int mask, int axis, float maxCost) {
    const std::int32_t s = ToCoordinate(std::nearbyint(Axis(from, axis)));
    const std::int32_t e = ToCoordinate(std::nearbyint(Axis(to, axis)));
    if (s < e) {
        for (std::int32_t v = s; v < e; ++v) {
            if (const RaycastHit hit = TestSlash(from, to, mask, axis, v, maxCost); hit.hit) {
                return hit;
            }
        }
    } else {
        // Going down, the borders are taken from the start's side and the ends are swapped, so the
        // fraction is measured from the far end and turned round. From x = 3 to 0 the first border
        // is 2.5: 2.5 / 3 = 0.833 becomes 0.167.
        for (std::int32_t v = s - 1; v >= e; --v) {
            if (const RaycastHit hit = TestSlash(to, from, mask, axis, v, maxCost); hit.hit) {
                return {true, 1.0f - hit.fraction};
            }
        }
    }
    return {false, 0.0f};
}

// Finds where the segment crosses the border between v and v + 1 and tests the cells on both sides
// of it. From (0, 0) to (4, 2) on axis 0 with v = 1, t is 1.5 / 4 = 0.375, the other coordinate is
// 0.75 and rounds to 1, so (1, 1) and (2, 1) are tested.
RaycastHit Matrix::TestSlash(engine::Vector2 from, engine::Vector2 to, int mask, int axis, int v, float maxCost) {
    const float a = Axis(from, axis);
    const float b = Axis(to, axis);
    float t = 0.0f;
    if (a != b) {
        t = std::clamp((static_cast<float>(v) + 0.5f - a) / (b - a), 0.0f, 1.0f);
    }
    const int other = 1 - axis;
    const float across = Axis(from, other) + t * (Axis(to, other) - Axis(from, other));
    const std::int32_t w = ToCoordinate(std::nearbyint(across));
    if (IsBlocked(AxisCell(axis, v, w), mask, maxCost) || IsBlocked(AxisCell(axis, v + 1, w), mask, maxCost)) {
        return {true, t};
    }
    return {false, 0.0f};
}

void Matrix::Invalidate(Cell position) {
    if (_layers.empty() && _positionCosts.empty() && _neighborPositions.empty()) {
        return;  // nothing asked yet, as while a level is being built
    }
    if (IsInside(position)) {
        const std::size_t index = DenseIndex(position);
        for (const auto& layer : _layers) {
            layer->costs[index].state = CostSlot::Unknown;
        }
    }
    if (const auto costs = _positionCosts.find(position); costs != _positionCosts.end()) {
        costs->second.clear();
    }
    // Directions holds each offset together with its opposite, so these steps reach exactly the
    // cells that list this one as adjacent. The cell's own array holds the costs of other cells
    // and stays right.
    for (const Cell offset : Directions) {
        ClearNeighborCache(Step(position, offset));
    }
}

void Matrix::ClearNeighborCache(Cell position) {
    if (IsInside(position)) {
        const std::size_t index = DenseIndex(position);
        for (const auto& layer : _layers) {
            // The table is empty until its first neighbour question, and indexing it then would be
            // out of range. The reset gives up only the cache's share, so an array a caller holds
            // lives on.
            if (!layer->neighbors.empty()) {
                layer->neighbors[index].reset();
            }
        }
    }
    // Looked up for cells inside the bounds too, since masks without a dense layer keep their
    // arrays here.
    if (const auto neighbors = _neighborPositions.find(position); neighbors != _neighborPositions.end()) {
        neighbors->second.clear();
    }
}

void Matrix::InvalidateRow(int x) {
    for (int y = 0; y < _height; ++y) {
        ClearNeighborCache({x, y});
    }
}

void Matrix::InvalidateColumn(int y) {
    for (int x = 0; x < _width; ++x) {
        ClearNeighborCache({x, y});
    }
}

}  // namespace Orvane
