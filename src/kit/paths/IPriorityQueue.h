#pragma once

namespace Orvane {

// A queue of items ordered by a float priority, the smallest first.
template <class T>
class IPriorityQueue {
public:
    virtual ~IPriorityQueue() = default;

    [[nodiscard]] virtual int Count() const = 0;
    virtual void Clear() = 0;
    // Queues the item, or moves it to the new priority when it is already queued.
    virtual void Enqueue(const T& item, float priority) = 0;
    // Both throw std::out_of_range on an empty queue and leave it unchanged.
    virtual T Dequeue() = 0;
    [[nodiscard]] virtual T Peek() const = 0;
};

}  // namespace Orvane
