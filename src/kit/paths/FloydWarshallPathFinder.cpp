/*
 * Answers path costs by lookup instead of by search. The first Process has Build number the
 * passable cells and fill the all-pairs table; each Process then replaces the list of cells around
 * the source. GetCost joins the two by taking the cheapest sum over that list, so Process has to
 * run first.
 */
#include "kit/paths/FloydWarshallPathFinder.h"

#include <stdexcept>

#include "kit/grid/MatrixExtensions.h"
#include "kit/paths/PathStrategy.h"

namespace Orvane {

FloydWarshallPathFinder::FloydWarshallPathFinder(IMatrix& matrix, int mask) : _matrix(matrix), _mask(mask) {
    _sources.reserve(4);
}

std::size_t FloydWarshallPathFinder::IndexOf(Cell cell) const {
    const auto found = _vertexIndices.find(cell);
    if (found == _vertexIndices.end()) {
        throw std::out_of_range("The given key was not present in the dictionary");
    }
    return found->second;
}

void FloydWarshallPathFinder::Build() {
    _initialized = true;
    std::vector<Cell> cells;
    for (int x = 0; x < _matrix.Width(); ++x) {
        for (int y = 0; y < _matrix.Height(); ++y) {
            if (_matrix.GetCost({x, y}, _mask).passable) {
                _vertexIndices.emplace(Cell{x, y}, cells.size());
                cells.push_back({x, y});
            }
        }
    }
    _count = cells.size();
    // -1 marks a pair with no known path, so the loops below test for a negative value before they
    // add or compare.
    _costs.assign(_count * _count, -1.0f);
    for (std::size_t i = 0; i < _count; ++i) {
        At(i, i) = 0.0f;
        const NeighborListPtr neighbors = _matrix.GetNeighborPositions(cells[i], _mask);
        for (const CellCost& neighbor : *neighbors) {
            // Entries are directed: the price belongs to the cell entered, so a neighbour with
            // matrix cost 2 gets 3 here, whatever the way back costs.
            At(i, IndexOf(neighbor.cell)) = neighbor.cost + 1.0f;
        }
    }
    // The middle cell must stay the outermost loop: round m relies on the entries already being
    // cheapest through the cells numbered below m.
    for (std::size_t m = 0; m < _count; ++m) {
        for (std::size_t a = 0; a < _count; ++a) {
            const float toMiddle = At(a, m);
            if (toMiddle < 0.0f) {
                continue;
            }
            const float* fromMiddle = &_costs[m * _count];
            float* row = &_costs[a * _count];
            for (std::size_t b = 0; b < _count; ++b) {
                if (fromMiddle[b] < 0.0f) {
                    continue;
                }
                const float through = toMiddle + fromMiddle[b];
                if (row[b] < 0.0f || row[b] > through) {
                    row[b] = through;
                }
            }
        }
    }
}

void FloydWarshallPathFinder::Process(engine::Vector2 source, std::span<const Cell>) {
    if (!_initialized) {
        Build();
    }
    _sources.clear();
    for (const CellCost& near : MatrixExtensions::GetNearestPositions(_matrix, source, _mask)) {
        _sources.push_back({near.cell, IndexOf(near.cell), Internal::DistanceToCell(source, near.cell), near.cost});
    }
}

float FloydWarshallPathFinder::GetCost(Cell position) {
    const std::size_t target = IndexOf(position);
    float best = -1.0f;
    for (const SourceCell& source : _sources) {
        const float table = At(source.index, target);
        if (table < 0.0f) {
            continue;
        }
        // The table leaves out the cost of entering its starting cell, so it is added here.
        // Distance 0.5, cell cost 2 and table 3 give 5.5, while the starting cell itself costs
        // just 0.5.
        const float candidate = source.distance + (source.cell == position ? 0.0f : source.cellCost) + table;
        if (best < 0.0f || candidate < best) {
            best = candidate;
        }
    }
    return best;
}

std::optional<Path> FloydWarshallPathFinder::Trace(Cell) {
    throw std::logic_error("The method or operation is not implemented.");
}

}  // namespace Orvane
