#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/paths/IPriorityQueue.h"

namespace Orvane {

namespace Internal {

// The item-to-heap-index map of a HeapPriorityQueue over a hash table. Comparer supplies both the
// hash (called with one item) and the equality (called with two).
template <class T, class Comparer>
class HashIndexMap {
public:
    HashIndexMap() = default;
    explicit HashIndexMap(Comparer comparer) : _map(0, comparer, comparer) {}

    void Reserve(int capacity) { _map.reserve(capacity > 0 ? static_cast<std::size_t>(capacity) : 0); }
    // The index slot of a queued item, or null. Slots stay valid until the item is erased.
    [[nodiscard]] int* Find(const T& item) {
        const auto found = _map.find(item);
        return found == _map.end() ? nullptr : &found->second;
    }
    // Marks the item queued and answers its index slot.
    [[nodiscard]] int* Insert(const T& item) { return &_map[item]; }
    void Erase(const T& item) { _map.erase(item); }
    void Clear() {
        if (!_map.empty()) {
            _map.clear();
        }
    }

private:
    std::unordered_map<T, int, Comparer, Comparer> _map;
};

// Hash and equality of a type's own std::hash and operator==.
template <class T>
struct DefaultComparer {
    [[nodiscard]] std::size_t operator()(const T& item) const { return std::hash<T>{}(item); }
    [[nodiscard]] bool operator()(const T& a, const T& b) const { return a == b; }
};

}  // namespace Internal

// A binary min-heap of (item, priority) entries with an item-to-index map, so that an item already
// queued is re-prioritised in place instead of being queued twice. Entries of equal priority never
// swap, so equal priorities do not come out in insertion order (x, y, z at one priority come out
// x, z, y). Storage is kept across Clear.
//
// IndexMap is the item-to-index table: the default hashes with Comparer; the path finders plug in
// a dense table over the matrix cells (same equality, no hashing). An index map answers a stable
// int slot per queued item (Find, Insert) and forgets items (Erase, Clear); each heap entry keeps
// its slot, so moving an entry writes its index without a lookup.
template <class T, class Comparer = Internal::DefaultComparer<T>, class IndexMap = Internal::HashIndexMap<T, Comparer>>
class HeapPriorityQueue final : public IPriorityQueue<T> {
public:
    explicit HeapPriorityQueue(int capacity) : HeapPriorityQueue(capacity, IndexMap{}) {}
    // Equality (and hash) of the items by comparer instead of their own.
    HeapPriorityQueue(int capacity, const Comparer& comparer) requires std::is_constructible_v<IndexMap, Comparer>
        : HeapPriorityQueue(capacity, IndexMap(comparer)) {}
    HeapPriorityQueue(int capacity, IndexMap map) : _itemToIndex(std::move(map)) {
        _itemToIndex.Reserve(capacity);
        _heap.reserve(capacity > 0 ? static_cast<std::size_t>(capacity) : 0);
    }

    [[nodiscard]] int Count() const override { return static_cast<int>(_heap.size()); }
    void Clear() override {
        _itemToIndex.Clear();
        _heap.clear();
    }
    void Enqueue(const T& item, float priority) override;
    T Dequeue() override;
    [[nodiscard]] T Peek() const override {
        if (_heap.empty()) {
            throw std::out_of_range("Index was out of range: the priority queue is empty");
        }
        return _heap.front().item;
    }

    [[nodiscard]] static constexpr int Parent(int index) { return (index - 1) / 2; }
    [[nodiscard]] static constexpr int FirstChild(int index) { return 2 * index + 1; }
    [[nodiscard]] static constexpr int SecondChild(int index) { return 2 * index + 2; }

private:
    struct Entry {
        T item;
        float priority;
        int* slot;  // the item's index in _itemToIndex
    };

    void SiftUp(int index);
    void SiftDown(int index);
    void Swap(int i, int j);

    IndexMap _itemToIndex;
    std::vector<Entry> _heap;
};

// ---- template bodies ----

template <class T, class C, class M>
void HeapPriorityQueue<T, C, M>::Enqueue(const T& item, float priority) {
    if (int* found = _itemToIndex.Find(item)) {
        const int index = *found;
        const float stored = _heap[index].priority;
        if (priority < stored) {
            _heap[index].priority = priority;
            SiftUp(index);
        } else if (priority > stored) {
            _heap[index].priority = priority;
            SiftDown(index);
        }
        return;
    }
    const int index = Count();
    int* slot = _itemToIndex.Insert(item);
    *slot = index;
    _heap.push_back({item, priority, slot});
    SiftUp(index);
}

template <class T, class C, class M>
T HeapPriorityQueue<T, C, M>::Dequeue() {
    T item = Peek();
    Swap(0, Count() - 1);
    _itemToIndex.Erase(item);
    _heap.pop_back();
    SiftDown(0);
    return item;
}

// The sifts move a hole instead of swapping pairwise: the same comparisons and the same final
// places as swapping, with one index update per level instead of two.
template <class T, class C, class M>
void HeapPriorityQueue<T, C, M>::SiftUp(int index) {
    if (index <= 0) {
        return;
    }
    Entry moving = std::move(_heap[index]);
    while (index > 0) {
        const int parent = Parent(index);
        if (_heap[parent].priority <= moving.priority) {
            break;
        }
        _heap[index] = std::move(_heap[parent]);
        *_heap[index].slot = index;
        index = parent;
    }
    _heap[index] = std::move(moving);
    *_heap[index].slot = index;
}

template <class T, class C, class M>
void HeapPriorityQueue<T, C, M>::SiftDown(int index) {
    const int count = Count();
    if (FirstChild(index) >= count) {
        return;
    }
    Entry moving = std::move(_heap[index]);
    for (;;) {
        const int first = FirstChild(index);
        if (first >= count) {
            break;
        }
        int child = first;
        const int second = SecondChild(index);
        if (second < count && _heap[second].priority < _heap[first].priority) {
            child = second;
        }
        if (moving.priority <= _heap[child].priority) {
            break;
        }
        _heap[index] = std::move(_heap[child]);
        *_heap[index].slot = index;
        index = child;
    }
    _heap[index] = std::move(moving);
    *_heap[index].slot = index;
}

template <class T, class C, class M>
void HeapPriorityQueue<T, C, M>::Swap(int i, int j) {
    std::swap(_heap[i], _heap[j]);
    *_heap[i].slot = i;
    *_heap[j].slot = j;
}

}  // namespace Orvane
