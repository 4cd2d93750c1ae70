#pragma once

#include <memory>

#include "kit/grid/IMatrix.h"
#include "kit/paths/IPositionFinder.h"

namespace Orvane {

// Never finds anything.
class NullPositionFinder final : public IPositionFinder {
public:
    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2, std::optional<engine::Vector2>) override {
        return std::nullopt;
    }
};

// Asks the inner finder only for a mover that has a direction. The inner finder must outlive it.
class DirectedPositionFinder final : public IPositionFinder {
public:
    explicit DirectedPositionFinder(IPositionFinder& finder) : _finder(finder) {}

    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override {
        return direction ? _finder.Find(position, direction) : std::nullopt;
    }

private:
    IPositionFinder& _finder;
};

// Keeps going the current way: the next cell along an axis-aligned direction when it is passable
// within maxCost. Throws std::out_of_range for a position off the grid lines on both axes.
class StraightPositionFinder final : public IPositionFinder {
public:
    StraightPositionFinder(IMatrix& matrix, int mask, float maxCost)
        : _matrix(matrix), _mask(mask), _maxCost(maxCost) {}

    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override;

private:
    IMatrix& _matrix;
    int _mask;
    float _maxCost;
};

// Turns at a crossing: of the passable cells around the position, the quarter turn in the
// preferred sense (counter-clockwise when isCcw), else the other turn, else straight on, else back.
class TurnPositionFinder final : public IPositionFinder {
public:
    TurnPositionFinder(IMatrix& matrix, bool isCcw, int mask, float maxCost)
        : _matrix(matrix), _isCcw(isCcw), _mask(mask), _maxCost(maxCost) {}

    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override;

private:
    IMatrix& _matrix;
    bool _isCcw;
    int _mask;
    float _maxCost;
};

// A passable cell around the position drawn with the engine's global random generator.
class RandomPositionFinder final : public IPositionFinder {
public:
    RandomPositionFinder(IMatrix& matrix, int mask) : _matrix(matrix), _mask(mask) {}

    [[nodiscard]] std::optional<engine::Vector2> Find(engine::Vector2 position,
                                                      std::optional<engine::Vector2> direction) override;

private:
    IMatrix& _matrix;
    int _mask;
};

struct PositionFinderExtensions {
    // A DirectedPositionFinder around finder, which must outlive it.
    [[nodiscard]] static std::unique_ptr<DirectedPositionFinder> IfDirected(IPositionFinder& finder) {
        return std::make_unique<DirectedPositionFinder>(finder);
    }
};

}  // namespace Orvane
