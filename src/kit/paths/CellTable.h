#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/common/Cell.h"
#include "kit/grid/Vector2IntMatrixComparer.h"

namespace Orvane::Internal {

// A cell-keyed table for the path finders' hot loops: cells inside the area given at construction
// live in a dense array, every other cell in a hash map with Vector2IntMatrixComparer, so behaviour
// is that of one map. Clear is O(1) for the dense part (a generation stamp per slot), which lets a
// search on a large grid pay only for what it touches. Areas above MaxDenseCells stay all-hashed.
template <class V>
class CellTable {
public:
    static constexpr std::int64_t MaxDenseCells = std::int64_t{1} << 22;

    CellTable() = default;
    CellTable(int width, int height) {
        const std::int64_t area = static_cast<std::int64_t>(width) * height;
        if (width > 0 && height > 0 && area <= MaxDenseCells) {
            _width = width;
            _height = height;
            _slots.resize(static_cast<std::size_t>(area));
        }
    }

    [[nodiscard]] V* Find(Cell cell) {
        if (Slot* slot = Dense(cell)) {
            return slot->stamp == _generation ? &slot->value : nullptr;
        }
        if (_sparse.empty()) {
            return nullptr;
        }
        const auto found = _sparse.find(cell);
        return found == _sparse.end() ? nullptr : &found->second;
    }
    [[nodiscard]] const V* Find(Cell cell) const { return const_cast<CellTable*>(this)->Find(cell); }
    [[nodiscard]] bool Contains(Cell cell) const { return Find(cell) != nullptr; }

    // The entry of cell, made with a default value when missing.
    V& operator[](Cell cell) {
        if (Slot* slot = Dense(cell)) {
            if (slot->stamp != _generation) {
                slot->stamp = _generation;
                slot->value = V{};
            }
            return slot->value;
        }
        return _sparse[cell];
    }
    void Set(Cell cell, const V& value) { (*this)[cell] = value; }
    // True when cell was not there before.
    bool Insert(Cell cell, const V& value) {
        if (Find(cell) != nullptr) {
            return false;
        }
        (*this)[cell] = value;
        return true;
    }
    // True when cell was there.
    bool Erase(Cell cell) {
        if (Slot* slot = Dense(cell)) {
            const bool present = slot->stamp == _generation;
            slot->stamp = 0;
            return present;
        }
        return !_sparse.empty() && _sparse.erase(cell) > 0;
    }
    void Clear() {
        if (++_generation == 0) {
            for (Slot& slot : _slots) {
                slot.stamp = 0;
            }
            _generation = 1;
        }
        if (!_sparse.empty()) {
            _sparse.clear();
        }
    }

private:
    struct Slot {
        std::uint32_t stamp = 0;
        V value{};
    };

    [[nodiscard]] Slot* Dense(Cell cell) {
        if (cell.x < 0 || cell.y < 0 || cell.x >= _width || cell.y >= _height) {
            return nullptr;
        }
        return &_slots[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(_width) +
                       static_cast<std::size_t>(cell.x)];
    }

    int _width = 0;
    int _height = 0;
    std::uint32_t _generation = 1;
    std::vector<Slot> _slots;
    std::unordered_map<Cell, V, Vector2IntMatrixComparer, Vector2IntMatrixComparer> _sparse;
};

// A set of cells on CellTable.
class CellSet {
public:
    CellSet() = default;
    CellSet(int width, int height) : _table(width, height) {}

    [[nodiscard]] bool Contains(Cell cell) const { return _table.Contains(cell); }
    // True when cell was not there before.
    bool Add(Cell cell) { return _table.Insert(cell, true); }
    bool Remove(Cell cell) { return _table.Erase(cell); }
    void Clear() { _table.Clear(); }

private:
    CellTable<bool> _table;
};

// The index map of a HeapPriorityQueue of cells on a CellTable.
class CellIndexMap {
public:
    CellIndexMap() = default;
    CellIndexMap(int width, int height) : _table(width, height) {}

    void Reserve(int) {}
    [[nodiscard]] int* Find(Cell cell) { return _table.Find(cell); }
    [[nodiscard]] int* Insert(Cell cell) { return &_table[cell]; }
    void Erase(Cell cell) { _table.Erase(cell); }
    void Clear() { _table.Clear(); }

private:
    CellTable<int> _table;
};

}  // namespace Orvane::Internal
