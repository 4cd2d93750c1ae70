#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kit/paths/HeapPriorityQueue.h"
#include "kit/paths/SlotHeap.h"
#include "support/XorShift.h"

namespace {

using namespace Orvane::Internal;

using Generator = testsupport::XorShift32;

// The dense searches' slot heap against HeapPriorityQueue, the queue of the search through
// neighbour arrays: random queues, re-prioritisations up and down, and takes, with priorities
// from a few values so that most of them tie (as a search's do), plus infinities, both zeros and
// NaN. Every slot taken must be the same, in the same order. The heap array has exactly the
// capacity the slot heap asks for, so a read ahead past it is caught by the address sanitizer.
TEST(SlotHeapTest, TakesSlotsInTheOrderOfHeapPriorityQueue) {
    constexpr float Inf = std::numeric_limits<float>::infinity();
    const float values[] = {1.0f, 1.0f, 2.0f,  2.0f, 2.0f, 3.0f,
                            4.0f, 0.0f, -0.0f, Inf,  -Inf, std::numeric_limits<float>::quiet_NaN()};
    constexpr int ValueCount = sizeof(values) / sizeof(values[0]);
    struct Case {
        int slots;
        int operations;
        int nanInOneIn;  // 0: never
    };
    for (const Case row : {Case{1, 50, 0}, Case{5, 400, 0}, Case{40, 4000, 0}, Case{300, 20000, 0}, Case{40, 4000, 7},
                           Case{1000, 20000, 50}}) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            const std::string context = std::to_string(row.slots) + " slots, seed " + std::to_string(seed) +
                                        (row.nanInOneIn != 0 ? ", NaN" : "");
            Generator random{seed * 2654435761u + static_cast<std::uint32_t>(row.slots)};
            auto draw = [&] {
                if (row.nanInOneIn != 0 && random.Below(row.nanInOneIn) == 0) {
                    return values[ValueCount - 1];
                }
                return values[random.Below(ValueCount - 1)];
            };
            std::vector<SlotHeapEntry> heap(SlotHeapCapacity(static_cast<std::size_t>(row.slots)));
            std::vector<std::int32_t> positions(static_cast<std::size_t>(row.slots));
            std::vector<bool> queued(static_cast<std::size_t>(row.slots), false);
            std::int32_t count = 0;
            SlotHeapClear(heap.data());
            Orvane::HeapPriorityQueue<int> reference(0);
            for (int step = 0; step < row.operations; ++step) {
                // Fill up more often than not, so that deep heaps are sifted too.
                if (count > 0 && random.Below(5) < 2) {
                    const std::uint32_t taken = SlotHeapPop(heap.data(), positions.data(), count);
                    ASSERT_EQ(static_cast<int>(taken), reference.Dequeue()) << context << " step " << step;
                    queued[taken] = false;
                } else {
                    const int slot = random.Below(row.slots);
                    const float priority = draw();
                    SlotHeapPush(heap.data(), positions.data(), count, static_cast<std::uint32_t>(slot), priority,
                                 queued[static_cast<std::size_t>(slot)]);
                    reference.Enqueue(slot, priority);
                    queued[static_cast<std::size_t>(slot)] = true;
                }
                ASSERT_EQ(count, reference.Count()) << context << " step " << step;
            }
            while (count > 0) {
                ASSERT_EQ(static_cast<int>(SlotHeapPop(heap.data(), positions.data(), count)), reference.Dequeue())
                    << context << " draining";
            }
        }
    }
}

}  // namespace
