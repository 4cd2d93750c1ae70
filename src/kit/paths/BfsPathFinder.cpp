/*
 * Searches the grid breadth first from a continuous source and keeps what it reached, so a later
 * Process from the same source goes on where the last one stopped. Process seeds the search and
 * counts the destinations still unreached, and Expand spreads until none is left or the queue runs
 * dry. GetCost and Trace then read _costs and _parents, so they answer only for reached cells.
 * Block costs matter only through passability, as each step counts 1.
 */
#include "kit/paths/BfsPathFinder.h"

#include <algorithm>
#include <stdexcept>

#include "kit/grid/MatrixExtensions.h"
#include "kit/paths/PathStrategy.h"

namespace Orvane {

namespace {

int TableSide(int side) { return std::max(side, 0); }

}  // namespace

BfsPathFinder::BfsPathFinder(IMatrix& matrix, int mask)
    : _matrix(matrix),
      _mask(mask),
      _pendingDestinations(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _costs(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _parents(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _sourceChildren(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _priorityQueue(4, Internal::CellIndexMap(TableSide(matrix.Width()), TableSide(matrix.Height()))) {}

void BfsPathFinder::Process(engine::Vector2 source, std::span<const Cell> destinations) {
    _currentSource = source;
    _pendingDestinations.Clear();
    _pendingCount = 0;

    // The limit is a squared length, so a move under 1e-5 keeps the search. It is measured from
    // the source that made the seeds, so small moves cannot add up unnoticed.
    if (!_source || (*_source - source).SqrMagnitude() >= 1e-10f) {
        _source = source;
        _costs.Clear();
        _parents.Clear();
        _sourceChildren.Clear();
        _priorityQueue.Clear();
        _queue.clear();
        for (const CellCost& seed : MatrixExtensions::GetNeighborPositions(_matrix, source, _mask)) {
            _sourceChildren.Add(seed.cell);
            const float distance = Internal::DistanceToCell(source, seed.cell);
            _costs[seed.cell] = distance;
            _priorityQueue.Enqueue(seed.cell, distance);
        }
        // The first cell to reach a neighbour settles its cost and parent, so seeds enter the
        // queue by distance, not in the order they were listed.
        while (_priorityQueue.Count() > 0) {
            _queue.push_back(_priorityQueue.Dequeue());
        }
    }
    for (const Cell& destination : destinations) {
        if (!_costs.Contains(destination) && _pendingDestinations.Add(destination)) {
            ++_pendingCount;
        }
    }
    Expand();
}

void BfsPathFinder::Expand() {
    // Tested only between cells: key has left the queue, so stopping among its neighbours would
    // lose the rest for a later call.
    while (_pendingCount > 0 && !_queue.empty()) {
        const Cell key = _queue.front();
        _queue.pop_front();
        const float cost = _costs[key];
        const NeighborListPtr neighbors = _matrix.GetNeighborPositions(key, _mask);
        for (const CellCost& neighbor : *neighbors) {
            if (_costs.Contains(neighbor.cell)) {
                continue;
            }
            // From a seed at 0.5 the next cells get 1.5, then 2.5.
            _costs[neighbor.cell] = cost + 1.0f;
            _parents[neighbor.cell] = key;
            _queue.push_back(neighbor.cell);
            if (_pendingDestinations.Remove(neighbor.cell)) {
                --_pendingCount;
            }
        }
    }
}

float BfsPathFinder::GetCost(Cell position) {
    if (const float* cost = _costs.Find(position)) {
        return *cost;
    }
    throw std::out_of_range("The given key was not present in the dictionary");
}

std::optional<Path> BfsPathFinder::Trace(Cell position) {
    if (!_costs.Contains(position)) {
        return std::nullopt;
    }
    _trace.clear();
    // Parents always point at cells reached earlier, so the walk ends at a seed.
    for (;;) {
        // Collected backwards and reversed at the end: a cell B reached through seed A gives B, A,
        // source, and the path runs source, A, B.
        _trace.push_back(Internal::CellCentre(position));
        if (_sourceChildren.Contains(position)) {
            _trace.push_back(_currentSource);
            break;
        }
        const Cell* parent = _parents.Find(position);
        if (parent == nullptr) {
            break;
        }
        position = *parent;
    }
    return Path(_trace.rbegin(), _trace.rend());
}

}  // namespace Orvane
