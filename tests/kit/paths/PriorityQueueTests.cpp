/*
 * Checks the order in which three priority queues give up their entries, and what each does when
 * it is empty. HeapPriorityQueue finds a queued entry again by its item, PriorityQueue orders
 * whole items, and IndexedPriorityQueue keeps a value under a slot number. The tests fill a local
 * queue, take from it and compare the results with exact values, so a changed rule for ties or for
 * re-prioritising shows up as a different sequence.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/grid/Vector2IntMatrixComparer.h"
#include "kit/paths/HeapPriorityQueue.h"
#include "kit/paths/IndexedPriorityQueue.h"
#include "kit/paths/PriorityQueue.h"

namespace {

using Queue = Orvane::HeapPriorityQueue<std::string>;

struct HeapCase {
    const char* name;
    std::vector<std::pair<std::string, float>> enqueues;
    std::vector<std::string> order;
};

// The plain TEST cases below share this name without using the class; the Orders prefix keeps the
// two suites apart.
class HeapPriorityQueueTest : public testing::TestWithParam<HeapCase> {};

TEST_P(HeapPriorityQueueTest, DequeuesByPriorityWithTheHeapsTieOrder) {
    Queue queue(4);
    for (const auto& [item, priority] : GetParam().enqueues) {
        queue.Enqueue(item, priority);
    }
    // Enqueueing a queued item again changes its priority and adds no second entry: Lowered makes
    // three calls but expects a count of 2.
    EXPECT_EQ(queue.Count(), static_cast<int>(GetParam().order.size()));
    std::vector<std::string> order;
    while (queue.Count() > 0) {
        order.push_back(queue.Dequeue());
    }
    EXPECT_EQ(order, GetParam().order);
}

// EqualPriorities gives x, z, y because taking x moves the last entry, z, to the root, where the
// equal y does not displace it. In EqualChildrenTakeTheFirst, s lands on the root after r and has
// to sink; p and q tie at 2, and the first child, p, goes up.
INSTANTIATE_TEST_SUITE_P(Orders, HeapPriorityQueueTest,
                         testing::Values(HeapCase{"Ascending", {{"a", 3}, {"b", 1}, {"c", 2}}, {"b", "c", "a"}},
                                         HeapCase{"Lowered", {{"a", 3}, {"b", 1}, {"a", 0}}, {"a", "b"}},
                                         HeapCase{"Raised", {{"a", 1}, {"b", 2}, {"a", 5}}, {"b", "a"}},
                                         HeapCase{"Unchanged", {{"a", 1}, {"b", 2}, {"a", 1}}, {"a", "b"}},
                                         HeapCase{"EqualPriorities", {{"x", 1}, {"y", 1}, {"z", 1}}, {"x", "z", "y"}},
                                         HeapCase{"EqualChildrenTakeTheFirst",
                                                  {{"r", 0}, {"p", 2}, {"q", 2}, {"s", 3}},
                                                  {"r", "p", "q", "s"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeapPriorityQueueTest, EmptyQueueFailsAndStaysUsable) {
    Queue queue(0);
    EXPECT_THROW((void)queue.Peek(), std::out_of_range);
    EXPECT_THROW((void)queue.Dequeue(), std::out_of_range);
    queue.Enqueue("a", 1);
    // Clear must also forget which items were queued, or the next Enqueue of the same item would
    // pass for a change of priority.
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    queue.Enqueue("a", 2);
    EXPECT_EQ(queue.Peek(), "a");
}

TEST(HeapPriorityQueueTest, CellsWithTheMatrixComparer) {
    using Orvane::Cell;
    // The two cells mirror each other, so the comparer must tell {1, 2} from {2, 1} yet recognise
    // the repeated {1, 2}, whose priority drops from 5 to 3 and puts it first.
    Orvane::HeapPriorityQueue<Cell, Orvane::Internal::Vector2IntMatrixComparer> queue(
        4, Orvane::Internal::Vector2IntMatrixComparer{});
    queue.Enqueue({1, 2}, 5);
    queue.Enqueue({2, 1}, 4);
    queue.Enqueue({1, 2}, 3);
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.Dequeue(), (Cell{1, 2}));
    EXPECT_EQ(queue.Dequeue(), (Cell{2, 1}));
}

struct Record {
    int value;
    int CompareTo(const Record& other) const { return value - other.value; }
};

TEST(PriorityQueueTest, AscendingAndDescendingOrders) {
    const std::vector<Record> input{{1}, {3}, {2}};
    for (const bool descending : {false, true}) {
        Orvane::Internal::PriorityQueue<Record> queue(input, descending);
        std::vector<int> order;
        while (queue.Count() > 0) {
            order.push_back(queue.Dequeue().value);
        }
        EXPECT_EQ(order, descending ? std::vector<int>({3, 2, 1}) : std::vector<int>({1, 2, 3}));
    }
}

TEST(PriorityQueueTest, EmptyQueueThrowsQueueIsEmpty) {
    Orvane::Internal::PriorityQueue<int> queue;
    try {
        (void)queue.Peek();
        FAIL() << "Peek on an empty queue must throw";
    } catch (const std::logic_error& error) {
        // std::out_of_range is a std::logic_error too, so the message is what pins down this
        // error.
        EXPECT_STREQ(error.what(), "Queue is empty.");
    }
    EXPECT_THROW((void)queue.Dequeue(), std::logic_error);
    queue.Enqueue(4);
    queue.Enqueue(2);
    queue.Enqueue(9);
    EXPECT_EQ(queue.Dequeue(), 2);
    EXPECT_EQ(queue.Dequeue(), 4);
    EXPECT_EQ(queue.Dequeue(), 9);
}

TEST(IndexedPriorityQueueTest, SlotsMoveWhenTheirValueChanges) {
    Orvane::Internal::IndexedPriorityQueue<int> queue(4, [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); });
    queue.Insert(2, 5);
    queue.Insert(0, 3);
    EXPECT_EQ(queue.Top(), 3);
    // A slot moves both ways: slot 2 rises to the top when 5 becomes 1, and sinks below slot 0's
    // value 3 when it becomes 7.
    queue.Set(2, 1);
    EXPECT_EQ(queue.Top(), 1);
    queue.Set(2, 7);
    EXPECT_EQ(queue.Top(), 3);
    EXPECT_EQ(queue[2], 7);
    EXPECT_EQ(queue.Pop(), 3);
    EXPECT_EQ(queue.Pop(), 7);
    // An empty Pop returns 0 instead of throwing, so only Count tells it from a stored 0.
    EXPECT_EQ(queue.Pop(), 0);
    EXPECT_EQ(queue.Count(), 0);
}

TEST(IndexedPriorityQueueTest, SlotsOutsideTheRangeFail) {
    Orvane::Internal::IndexedPriorityQueue<int> queue(2, [](int a, int b) { return a - b; });
    // Two slots means 0 and 1 are valid; the later count of 2 shows that the refused inserts left
    // nothing behind.
    EXPECT_THROW(queue.Insert(2, 1), std::out_of_range);
    EXPECT_THROW(queue.Insert(-1, 1), std::out_of_range);
    queue.Insert(0, 1);
    queue.Insert(1, 2);
    EXPECT_EQ(queue.Count(), 2);
    Orvane::Internal::IndexedPriorityQueue<int> none(0, [](int a, int b) { return a - b; });
    EXPECT_THROW((void)none.Top(), std::out_of_range);
    EXPECT_EQ(none.Pop(), 0);
}

}  // namespace
