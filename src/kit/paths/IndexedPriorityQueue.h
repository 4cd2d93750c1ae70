#pragma once

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Orvane::Internal {

// A fixed-capacity binary heap over numbered slots [0, maxSize), ordered by a comparer (negative
// when the first value goes first); a slot's value can be changed in place. The heap is 1-based.
// A slot must not be inserted again while it is queued, and Set/DecreaseIndex/IncreaseIndex apply
// only to queued slots; neither rule is checked. Slots outside the range throw std::out_of_range.
template <class T>
class IndexedPriorityQueue {
public:
    using Comparer = std::function<int(const T&, const T&)>;

    IndexedPriorityQueue(int maxSize, Comparer comparer) : _comparer(std::move(comparer)) { Resize(maxSize); }

    [[nodiscard]] int Count() const { return _count; }
    // New, empty storage for maxSize slots; earlier contents are dropped.
    void Resize(int maxSize) {
        if (maxSize < 0) {
            throw std::out_of_range("maxSize must not be negative");
        }
        _objects.assign(static_cast<std::size_t>(maxSize), T{});
        _heap.assign(static_cast<std::size_t>(maxSize) + 1, 0);
        _heapInverse.assign(static_cast<std::size_t>(maxSize), 0);
        _count = 0;
    }
    void Clear() { _count = 0; }

    void Insert(int index, T value);
    // Not meaningful on an empty queue.
    [[nodiscard]] const T& Top() const {
        if (_heap.size() < 2) {
            throw std::out_of_range("Index was outside the bounds of the array");
        }
        return _objects.at(static_cast<std::size_t>(_heap[1]));
    }
    // The top value, removed; the default value on an empty queue.
    T Pop();
    void Set(int index, T obj);
    void DecreaseIndex(int index, T obj);
    void IncreaseIndex(int index, T obj);

    [[nodiscard]] const T& operator[](int index) const { return _objects.at(Slot(index)); }

private:
    [[nodiscard]] std::size_t Slot(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _objects.size()) {
            throw std::out_of_range("Index was outside the bounds of the array");
        }
        return static_cast<std::size_t>(index);
    }
    [[nodiscard]] const T& ValueAt(int heapIndex) const { return _objects[_heap[heapIndex]]; }
    void SortUpward(int index) { SortHeapUpward(_heapInverse[Slot(index)]); }
    void SortDownward(int index) { SortHeapDownward(_heapInverse[Slot(index)]); }
    void SortHeapUpward(int heapIndex);
    void SortHeapDownward(int heapIndex);
    void Swap(int i, int j);

    int _count = 0;
    Comparer _comparer;
    std::vector<T> _objects;
    std::vector<int> _heap;
    std::vector<int> _heapInverse;
};

// ---- template bodies ----

template <class T>
void IndexedPriorityQueue<T>::Insert(int index, T value) {
    const std::size_t slot = Slot(index);
    if (static_cast<std::size_t>(_count) + 1 >= _heap.size()) {
        throw std::out_of_range("Index was outside the bounds of the array: the queue is full");
    }
    ++_count;
    _objects[slot] = std::move(value);
    _heapInverse[slot] = _count;
    _heap[_count] = index;
    SortHeapUpward(_count);
}

template <class T>
T IndexedPriorityQueue<T>::Pop() {
    if (_count == 0) {
        return T{};
    }
    const int n = _count;
    _count = n - 1;
    Swap(1, n);
    SortHeapDownward(1);
    return _objects[_heap[_count + 1]];
}

template <class T>
void IndexedPriorityQueue<T>::Set(int index, T obj) {
    if (_comparer(obj, _objects[Slot(index)]) <= 0) {
        DecreaseIndex(index, std::move(obj));
    } else {
        IncreaseIndex(index, std::move(obj));
    }
}

template <class T>
void IndexedPriorityQueue<T>::DecreaseIndex(int index, T obj) {
    _objects[Slot(index)] = std::move(obj);
    SortUpward(index);
}

template <class T>
void IndexedPriorityQueue<T>::IncreaseIndex(int index, T obj) {
    _objects[Slot(index)] = std::move(obj);
    SortDownward(index);
}

template <class T>
void IndexedPriorityQueue<T>::SortHeapUpward(int heapIndex) {
    while (heapIndex > 1) {
        const int parent = heapIndex / 2;
        if (_comparer(ValueAt(heapIndex), ValueAt(parent)) >= 0) {
            return;
        }
        Swap(heapIndex, parent);
        heapIndex = parent;
    }
}

template <class T>
void IndexedPriorityQueue<T>::SortHeapDownward(int heapIndex) {
    while (2 * heapIndex <= _count) {
        int child = 2 * heapIndex;
        if (child < _count && _comparer(ValueAt(child + 1), ValueAt(child)) < 0) {
            child = child + 1;
        }
        if (_comparer(ValueAt(child), ValueAt(heapIndex)) >= 0) {
            return;
        }
        Swap(child, heapIndex);
        heapIndex = child;
    }
}

template <class T>
void IndexedPriorityQueue<T>::Swap(int i, int j) {
    std::swap(_heap[i], _heap[j]);
    _heapInverse[_heap[i]] = i;
    _heapInverse[_heap[j]] = j;
}

}  // namespace Orvane::Internal
