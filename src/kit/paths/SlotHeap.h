#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace Orvane::Internal {

// The dense path searches' queue: a binary min-heap of (priority, slot) over raw arrays, each
// queued slot's heap position kept in positions. It makes HeapPriorityQueue's comparisons and
// moves in the same places, so equal priorities come out in the same order.
//
// heap[count] must hold an infinite priority: a missing second child then never wins, exactly as
// when it is not looked at, so the choice between two children needs no branch. The array must
// hold SlotHeapCapacity(slots) entries, since a sift-down reads ahead of the entries in use.
struct SlotHeapEntry {
    float priority;
    std::uint32_t index;
};

inline constexpr float SlotHeapEnd = std::numeric_limits<float>::infinity();

// Room for every one of slots queued at once, the end marker and the sift-down's reads ahead.
[[nodiscard]] constexpr std::size_t SlotHeapCapacity(std::size_t slots) { return 2 * slots + 4; }

inline void SlotHeapSiftUp(SlotHeapEntry* heap, std::int32_t* positions, std::int32_t position) {
    const SlotHeapEntry moving = heap[position];
    while (position > 0) {
        const std::int32_t parent = (position - 1) / 2;
        if (heap[parent].priority <= moving.priority) {
            break;
        }
        heap[position] = heap[parent];
        positions[heap[position].index] = position;
        position = parent;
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
    std::int32_t first = 2 * position + 1;
    if (first < count) {
        float a = heap[first].priority;
        float b = heap[first + 1].priority;
        for (;;) {
            const SlotHeapEntry* below = heap + 2 * first + 1;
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
            first = 2 * child + 1;
            if (first >= count) {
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
        heap[count] = {priority, index};
        heap[count + 1] = {SlotHeapEnd, 0};
        SlotHeapSiftUp(heap, positions, count++);
    }
}

// Takes the slot of the lowest priority off a queue that is not empty.
inline std::uint32_t SlotHeapPop(SlotHeapEntry* heap, std::int32_t* positions, std::int32_t& count) {
    const std::uint32_t index = heap[0].index;
    --count;
    heap[0] = heap[count];
    heap[count] = {SlotHeapEnd, 0};
    if (count > 0) {
        SlotHeapSiftDown(heap, positions, count, 0);
    }
    return index;
}

}  // namespace Orvane::Internal
