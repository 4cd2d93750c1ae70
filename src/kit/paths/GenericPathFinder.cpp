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
      _nodes(TableSide(matrix.Width()), TableSide(matrix.Height())),
      _queue(20, Internal::PathNodeIndexMap(_nodes))
{
}

void GenericPathFinder::BeginSearch()
{
    // A new stamp empties every per-search set at once; on wrap-around the old stamps are wiped.
    if (++_search == 0) {
        _nodes.ForEach([](Internal::PathNode& node) { node.searchStamp = 0; });
        _search = 1;
    }
}

void GenericPathFinder::Process(engine::Vector2 source, std::span<const Cell> destinations)
{
    _source = source;
    _destinationList.assign(destinations.begin(), destinations.end());
    BeginSearch();
    _pendingCount = 0;
    for (const Cell& destination : _destinationList) {
        Internal::PathNode& node = _nodes.At(destination);
        SetFlag(node, Destination);
        if ((node.flags & Pending) == 0) {
            SetFlag(node, Pending);
            ++_pendingCount;
        }
    }
    _scoreStrategy->Initialize(*this);

    _directSourceChildCount = 0;
    _queue.Clear();
    _closedCount = 0;

    for (const CellCost& seed : MatrixExtensions::GetNeighborPositions(_matrix, source, _mask)) {
        Internal::PathNode& node = _nodes.At(seed.cell);
        const float cost =
            Internal::DistanceToCell(source, seed.cell) + ((Flags(node) & Destination) != 0 ? 0.0f : seed.cost);
        SetParent(node, {true, {}});
        _directSourceChildren[_directSourceChildCount++] = seed.cell;
        node.cost = cost;
        node.hasCost = true;
        SetFlag(node, Open);
        _queue.Enqueue(seed.cell, cost + _scoreStrategy->CalculateScore(seed.cell));
    }

    while (_queue.Count() > 0) {
        const Cell key = _queue.Dequeue();
        // Strategies may make nodes outside the dense area, but sparse nodes never move.
        Internal::PathNode& node = _nodes.At(key);
        ClearFlag(node, Open);

        PathParent parent{true, {}};
        if ((Flags(node) & SourceChild) == 0) {
            if (!node.hasParent) {
                throw std::logic_error("Bug in GenericPathFinder: a queued cell has no parent");
            }
            parent = {false, node.parent};
        }

        if (!IsDirectSourceChild(key)) {
            float bestCost = 0.0f;
            Cell bestParent{};
            if (_pathStrategy->SetVertex(*this, parent, key, bestCost, bestParent)) {
                node.cost = bestCost;
                node.hasCost = true;
                parent = {false, bestParent};
                SetParent(node, parent);
            }
        }

        SetFlag(node, Closed);
        ++_closedCount;
        if ((node.flags & Pending) != 0) {
            ClearFlag(node, Pending);
            if (--_pendingCount == 0) {
                break;
            }
        }

        const float cost = node.cost;
        const NeighborListPtr neighbors = _matrix.GetNeighborPositions(key, _mask);
        for (const CellCost& neighbor : *neighbors) {
            const Cell next = neighbor.cell;
            Internal::PathNode& nextNode = _nodes.At(next);
            const std::uint8_t flags = Flags(nextNode);
            if ((flags & Closed) != 0) {
                continue;
            }
            if ((flags & Open) == 0) {
                nextNode.cost = MaxCost;
                nextNode.hasCost = true;
                nextNode.hasParent = false;
            }
            PathParent nextParent;
            float nextCost = 0.0f;
            const float stepCost = cost + ((flags & Destination) != 0 ? 0.0f : neighbor.cost);
            if (!_pathStrategy->ComputeCost(*this, parent, key, next, stepCost, nextParent, nextCost)) {
                continue;
            }
            nextNode.cost = nextCost;
            SetParent(nextNode, nextParent);
            _queue.Enqueue(next, nextCost + _scoreStrategy->CalculateScore(next));
            SetFlag(nextNode, Open);
        }
    }
}

void GenericPathFinder::SetParent(Internal::PathNode& node, PathParent parent)
{
    // A cell has one parent: leaving the source's children when it gets a cell parent (and the
    // other way round) keeps its trace in step with its cost.
    if (parent.isSource) {
        SetFlag(node, SourceChild);
        node.hasParent = false;
    } else {
        ClearFlag(node, SourceChild);
        node.parent = parent.cell;
        node.hasParent = true;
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
    const Internal::PathNode* node = _nodes.Find(position);
    if (node != nullptr && node->hasCost) {
        return node->cost;
    }
    throw std::out_of_range("The given key was not present in the dictionary");
}

std::optional<Path> GenericPathFinder::Trace(Cell position)
{
    if (!IsClosed(position)) {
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
        const Internal::PathNode* node = _nodes.Find(position);
        if (node == nullptr) {
            break;
        }
        if ((Flags(*node) & SourceChild) != 0) {
            _trace.push_back(_source);
            break;
        }
        if (!node->hasParent) {
            break;
        }
        position = node->parent;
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
