#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/common/Cell.h"
#include "kit/grid/Vector2IntMatrixComparer.h"

namespace Orvane::Internal {

// Everything the best-first finder knows of one cell, in one small record so that a search
// touches little memory per cell. cost and parent persist between searches (hasCost,
// hasParent); flags hold the per-search sets and count only while searchStamp is the current
// search.
struct PathNode {
    float cost = 0.0f;
    Cell parent{};
    std::uint32_t searchStamp = 0;
    std::uint16_t flags = 0;  // not a character type, so writing it does not alias everything
    bool hasCost = false;
    bool hasParent = false;
};

// Cells inside the area given at construction live in a dense array, others in a hash map with
// Vector2IntMatrixComparer (node-based, so references stay valid while it grows). Areas above
// MaxDenseCells stay all-hashed.
class PathNodeTable {
public:
    static constexpr std::int64_t MaxDenseCells = std::int64_t{1} << 22;

    PathNodeTable(int width, int height) {
        const std::int64_t area = static_cast<std::int64_t>(width) * height;
        if (width > 0 && height > 0 && area <= MaxDenseCells) {
            _width = width;
            _height = height;
            _dense.resize(static_cast<std::size_t>(area));
        }
    }

    // Nothing for a cell outside the dense area that was never made.
    [[nodiscard]] PathNode* Find(Cell cell) {
        if (IsDense(cell)) {
            return &_dense[DenseIndex(cell)];
        }
        if (_sparse.empty()) {
            return nullptr;
        }
        const auto found = _sparse.find(cell);
        return found == _sparse.end() ? nullptr : &found->second;
    }
    [[nodiscard]] const PathNode* Find(Cell cell) const { return const_cast<PathNodeTable*>(this)->Find(cell); }
    [[nodiscard]] PathNode& At(Cell cell) { return IsDense(cell) ? _dense[DenseIndex(cell)] : _sparse[cell]; }

    // The dense area (0 x 0 when everything is hashed) and its nodes, slot y * width + x.
    [[nodiscard]] int DenseWidth() const { return _width; }
    [[nodiscard]] int DenseHeight() const { return _height; }
    [[nodiscard]] PathNode* DenseNodes() { return _dense.data(); }

    // Calls action with every node made so far.
    template <class Action>
    void ForEach(Action&& action) {
        for (PathNode& node : _dense) {
            action(node);
        }
        for (auto& [cell, node] : _sparse) {
            action(node);
        }
    }

private:
    [[nodiscard]] bool IsDense(Cell cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < _width && cell.y < _height;
    }
    [[nodiscard]] std::size_t DenseIndex(Cell cell) const {
        return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(cell.x);
    }

    int _width = 0;
    int _height = 0;
    std::vector<PathNode> _dense;
    std::unordered_map<Cell, PathNode, Vector2IntMatrixComparer, Vector2IntMatrixComparer> _sparse;
};

}  // namespace Orvane::Internal
