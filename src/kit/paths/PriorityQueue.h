#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Orvane::Internal {

// How a PriorityQueue compares two items: the item's own CompareTo when it has one (negative,
// zero or positive), else its three-way comparison.
template <class T>
int CompareItems(const T& a, const T& b) {
    if constexpr (requires {
                      { a.CompareTo(b) } -> std::convertible_to<int>;
                  }) {
        return a.CompareTo(b);
    } else {
        const auto order = a <=> b;
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
}

// A list-backed binary heap of items that compare themselves: the smallest on top, or the largest
// when descending.
template <class T>
class PriorityQueue {
public:
    PriorityQueue() = default;
    explicit PriorityQueue(bool isDescending) : _isDescending(isDescending) {}
    PriorityQueue(int capacity, bool isDescending) : _isDescending(isDescending) {
        _items.reserve(capacity > 0 ? static_cast<std::size_t>(capacity) : 0);
    }
    template <class Range>
    PriorityQueue(const Range& collection, bool isDescending) : _isDescending(isDescending) {
        for (const auto& item : collection) {
            Enqueue(item);
        }
    }

    [[nodiscard]] int Count() const { return static_cast<int>(_items.size()); }
    void Clear() { _items.clear(); }
    void Enqueue(T x);
    // Both throw std::logic_error "Queue is empty." on an empty queue.
    T Dequeue();
    [[nodiscard]] const T& Peek() const {
        if (_items.empty()) {
            throw std::logic_error("Queue is empty.");
        }
        return _items.front();
    }

private:
    [[nodiscard]] int Compare(const T& a, const T& b) const {
        const int order = CompareItems(a, b);
        return _isDescending ? -order : order;
    }

    std::vector<T> _items;
    bool _isDescending = false;
};

// ---- template bodies ----

template <class T>
void PriorityQueue<T>::Enqueue(T x) {
    // The new item travels up as a hole; parents that are not greater stay above it.
    _items.push_back(x);
    std::size_t i = _items.size() - 1;
    while (i > 0) {
        const std::size_t p = (i - 1) / 2;
        if (Compare(_items[p], x) <= 0) {
            break;
        }
        _items[i] = std::move(_items[p]);
        i = p;
    }
    _items[i] = std::move(x);
}

template <class T>
T PriorityQueue<T>::Dequeue() {
    T top = Peek();
    T last = std::move(_items.back());
    _items.pop_back();
    const std::size_t count = _items.size();
    std::size_t a = 0;
    std::size_t b = 1;
    while (b < count) {
        if (b + 1 < count && Compare(_items[b + 1], _items[b]) < 0) {
            ++b;
        }
        if (Compare(_items[b], last) >= 0) {
            break;
        }
        _items[a] = std::move(_items[b]);
        a = b;
        b = 2 * b + 1;
    }
    if (count > 0) {
        _items[a] = std::move(last);
    }
    return top;
}

}  // namespace Orvane::Internal
