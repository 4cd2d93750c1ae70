#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace Orvane::Internal {

// The dense path searches' queue: a binary min-heap of (priority, slot) over raw arrays, each
// queued slot's heap position kept in positions. It makes HeapPriorityQueue's comparisons and
// moves in the same places, so equal priorities come out in the same order.
//
// The entries in use are heap[1] to heap[count]: a node's children then share an aligned pair,
// its grandchildren an aligned four. heap[0] holds a priority below every other, so a sift-up
// stops at the root without a test of its own, and heap[count + 1] an infinite one, so a missing
// second child never wins, exactly as when it is not looked at, and the choice between two
// children needs no branch. The array must hold SlotHeapCapacity(slots) entries, since a
// sift-down reads ahead of the entries in use.
struct SlotHeapEntry {
    float priority;
    std::uint32_t index;
};

inline constexpr float SlotHeapEnd = std::numeric_limits<float>::infinity();

// Room for every one of slots queued at once, both markers and the sift-down's reads ahead.
[[nodiscard]] constexpr std::size_t SlotHeapCapacity(std::size_t slots) { return 2 * slots + 4; }

// An empty queue (count 0).
inline void SlotHeapClear(SlotHeapEntry* heap) {
    heap[0] = {-std::numeric_limits<float>::infinity(), 0};
    heap[1] = {SlotHeapEnd, 0};
}

inline void SlotHeapSiftUp(SlotHeapEntry* heap, std::int32_t* positions, std::int32_t position) {
    const SlotHeapEntry moving = heap[position];
    if (moving.priority == moving.priority) [[likely]] {
        for (;;) {
            const std::int32_t parent = position >> 1;
            if (heap[parent].priority <= moving.priority) {
                break;
            }
            heap[position] = heap[parent];
            positions[heap[position].index] = position;
            position = parent;
        }
    } else {
        // NaN compares below nothing, the floor included, and climbs to the root.
        while (position > 1) {
            const std::int32_t parent = position >> 1;
            heap[position] = heap[parent];
            positions[heap[position].index] = position;
            position = parent;
        }
    }
    heap[position] = moving;
    positions[moving.index] = position;
}

// Which child moves up depends on a load, so each level also loads both children's pairs before
// its own choice is made: the next level then compares values already at hand instead of waiting
// for the load its choice addresses. The reads ahead may pass count; their values are never used
// there.
inline void SlotHeapSiftDown(SlotHeapEntry* heap, std::int32_t* positions, std::int32_t count, std::int32_t position) {
    const SlotHeapEntry moving = heap[position];
    std::int32_t first = 2 * position;
    if (first <= count) {
        float a = heap[first].priority;
        float b = heap[first + 1].priority;
        for (;;) {
            const SlotHeapEntry* below = heap + 2 * first;
            const float firstA = below[0].priority;
            const float firstB = below[1].priority;
            const float secondA = below[2].priority;
            const float secondB = below[3].priority;
            const bool second = b < a;
            const std::int32_t child = first + static_cast<std::int32_t>(second);
            if (moving.priority <= (second ? b : a)) {
                break;
            }
            heap[position] = heap[child];
            positions[heap[position].index] = position;
            position = child;
            first = 2 * child;
            if (first > count) {
                break;
            }
            a = second ? secondA : firstA;
            b = second ? secondB : firstB;
        }
    }
    heap[position] = moving;
    positions[moving.index] = position;
}

// Queues a slot, or moves an already queued one to its new priority in place, as
// HeapPriorityQueue does.
inline void SlotHeapPush(SlotHeapEntry* heap, std::int32_t* positions, std::int32_t& count, std::uint32_t index,
                         float priority, bool queued) {
    if (queued) {
        const std::int32_t position = positions[index];
        const float stored = heap[position].priority;
        if (priority < stored) {
            heap[position].priority = priority;
            SlotHeapSiftUp(heap, positions, position);
        } else if (priority > stored) {
            heap[position].priority = priority;
            SlotHeapSiftDown(heap, positions, count, position);
        }
    } else {
        ++count;
        heap[count] = {priority, index};
        heap[count + 1] = {SlotHeapEnd, 0};
        SlotHeapSiftUp(heap, positions, count);
    }
}

// Takes the slot of the lowest priority off a queue that is not empty.
inline std::uint32_t SlotHeapPop(SlotHeapEntry* heap, std::int32_t* positions, std::int32_t& count) {
    const std::uint32_t index = heap[1].index;
    heap[1] = heap[count];
    heap[count] = {SlotHeapEnd, 0};
    --count;
    if (count > 0) {
        SlotHeapSiftDown(heap, positions, count, 1);
    }
    return index;
}

}  // namespace Orvane::Internal
