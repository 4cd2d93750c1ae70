#include "kit/paths/GenericPathFinder.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "kit/grid/MatrixExtensions.h"
#include "kit/paths/PathStrategies.h"
#include "kit/paths/ScoreStrategies.h"

namespace Orvane {

using Internal::PathParent;

namespace {

constexpr float MaxCost = std::numeric_limits<float>::max();

int TableSide(int side)
{
    return std::max(side, 0);
}

} // namespace

std::unique_ptr<IPathFinder> GenericPathFinder::CreateAStar(IMatrix& matrix, int mask)
{
    return std::unique_ptr<IPathFinder>(new GenericPathFinder(matrix, mask,
                                                              std::make_unique<Internal::AdjacentPathStrategy>(),
                                                              std::make_unique<Internal::ManhattanScoreStrategy>()));
}

std::unique_ptr<IPathFinder> GenericPathFinder::CreateThetaStar(IMatrix& matrix, int mask, float raycastOffset,
                                                                float raycastMaxCost, bool useLazy)
{
    std::unique_ptr<Internal::IPathStrategy> strategy;
    if (useLazy) {
        strategy = std::make_unique<Internal::LazyThetaStarPathStrategy>(raycastOffset, raycastMaxCost);
    } else {
        strategy = std::make_unique<Internal::ThetaStarPathStrategy>(raycastOffset, raycastMaxCost);
    }
    return std::unique_ptr<IPathFinder>(new GenericPathFinder(matrix, mask, std::move(strategy),
                                                              std::make_unique<Internal::ManhattanScoreStrategy>()));
}

GenericPathFinder::GenericPathFinder(IMatrix& matrix, int mask, std::unique_ptr<Internal::IPathStrategy> pathStrategy,
                                     std::unique_ptr<Internal::IPathScoreStrategy> scoreStrategy)
    : _matrix(matrix),
      _mask(mask),
      _pathStrategy(std::move(pathStrategy)),
      _scoreStrategy(std::move(scoreStrategy)),
      _destinations(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _pendingDestinations(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _costs(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _parents(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _sourceChildren(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _queue(20, Internal::CellIndexMap(TableSide(matrix.Width()), TableSide(matrix.Height()))),
      _open(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _closed(TableSide(matrix.Width()), TableSide(matrix.Height()))
{
}

void GenericPathFinder::Process(engine::Vector2 source, std::span<const Cell> destinations)
{
    _source = source;
    _destinationList.assign(destinations.begin(), destinations.end());
    _destinations.Clear();
    _pendingDestinations.Clear();
    _pendingCount = 0;
    for (const Cell& destination : _destinationList) {
        _destinations.Add(destination);
        if (_pendingDestinations.Add(destination)) {
            ++_pendingCount;
        }
    }
    _scoreStrategy->Initialize(*this);

    _sourceChildren.Clear();
    _directSourceChildCount = 0;
    _queue.Clear();
    _open.Clear();
    _closed.Clear();
    _closedCount = 0;

    for (const CellCost& seed : MatrixExtensions::GetNeighborPositions(_matrix, source, _mask)) {
        const float cost = Internal::DistanceToCell(source, seed.cell) + (IsDestination(seed.cell) ? 0.0f : seed.cost);
        SetParent(seed.cell, {true, {}});
        _directSourceChildren[_directSourceChildCount++] = seed.cell;
        _costs[seed.cell] = cost;
        _open.Add(seed.cell);
        _queue.Enqueue(seed.cell, cost + _scoreStrategy->CalculateScore(seed.cell));
    }

    while (_queue.Count() > 0) {
        const Cell key = _queue.Dequeue();
        _open.Remove(key);

        PathParent parent{true, {}};
        if (!_sourceChildren.Contains(key)) {
            const Cell* kept = _parents.Find(key);
            if (kept == nullptr) {
                throw std::logic_error("Bug in GenericPathFinder: a queued cell has no parent");
            }
            parent = {false, *kept};
        }

        if (!IsDirectSourceChild(key)) {
            float bestCost = 0.0f;
            Cell bestParent{};
            if (_pathStrategy->SetVertex(*this, parent, key, bestCost, bestParent)) {
                _costs[key] = bestCost;
                parent = {false, bestParent};
                SetParent(key, parent);
            }
        }

        _closed.Add(key);
        ++_closedCount;
        if (_pendingDestinations.Remove(key) && --_pendingCount == 0) {
            break;
        }

        const float cost = _costs[key];
        const NeighborListPtr neighbors = _matrix.GetNeighborPositions(key, _mask);
        for (const CellCost& neighbor : *neighbors) {
            const Cell next = neighbor.cell;
            if (_closed.Contains(next)) {
                continue;
            }
            if (!_open.Contains(next)) {
                _costs[next] = MaxCost;
                _parents.Erase(next);
            }
            PathParent nextParent;
            float nextCost = 0.0f;
            const float stepCost = cost + (IsDestination(next) ? 0.0f : neighbor.cost);
            if (!_pathStrategy->ComputeCost(*this, parent, key, next, stepCost, nextParent, nextCost)) {
                continue;
            }
            _costs[next] = nextCost;
            SetParent(next, nextParent);
            _queue.Enqueue(next, nextCost + _scoreStrategy->CalculateScore(next));
            _open.Add(next);
        }
    }
}

void GenericPathFinder::SetParent(Cell position, PathParent parent)
{
    // A cell has one parent: leaving the source's children when it gets a cell parent (and the
    // other way round) keeps its trace in step with its cost.
    if (parent.isSource) {
        _sourceChildren.Add(position);
        _parents.Erase(position);
    } else {
        _sourceChildren.Remove(position);
        _parents[position] = parent.cell;
    }
}

bool GenericPathFinder::IsDirectSourceChild(Cell position) const
{
    for (std::size_t i = 0; i < _directSourceChildCount; ++i) {
        if (_directSourceChildren[i] == position) {
            return true;
        }
    }
    return false;
}

float GenericPathFinder::GetCost(Cell position)
{
    if (const float* cost = _costs.Find(position)) {
        return *cost;
    }
    throw std::out_of_range("The given key was not present in the dictionary");
}

std::optional<Path> GenericPathFinder::Trace(Cell position)
{
    if (!_closed.Contains(position)) {
        return std::nullopt;
    }
    _trace.clear();
    // Every parent of a closed cell was closed before it, so a chain is never longer than the
    // closed set; the bound only guards against a broken invariant.
    for (std::size_t steps = 0;; ++steps) {
        if (steps > _closedCount) {
            throw std::logic_error("Bug in GenericPathFinder: a parent chain does not end at the source");
        }
        _trace.push_back(Internal::CellCentre(position));
        if (_sourceChildren.Contains(position)) {
            _trace.push_back(_source);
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

NeighborListPtr GenericPathFinder::GetNeighborPositions(Cell position)
{
    return _matrix.GetNeighborPositions(position, _mask);
}

bool GenericPathFinder::IsLineOfSight(engine::Vector2 from, engine::Vector2 to, float maxCost, float offset)
{
    return !MatrixExtensions::Raycast(_matrix, from, to, _mask, maxCost, offset).hit;
}

} // namespace Orvane
