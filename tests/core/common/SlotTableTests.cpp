#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "core/common/SlotTable.h"

namespace {

using Table = Orvane::Internal::SlotTable<int, int>;

std::vector<std::pair<int, int>> Contents(const Table& table) {
    std::vector<std::pair<int, int>> out;
    table.ForEach([&](int key, int value) { out.emplace_back(key, value); });
    return out;
}

TEST(SlotTableTest, NewEntriesTakeTheMostRecentlyVacatedPosition) {
    Table table;
    for (int key : {1, 2, 3, 4}) ASSERT_TRUE(table.Insert(key, key * 10));
    ASSERT_TRUE(table.Erase(2));
    ASSERT_TRUE(table.Erase(4));
    EXPECT_FALSE(table.Erase(4));
    EXPECT_FALSE(table.Insert(1, 0)) << "a present key is refused";
    ASSERT_TRUE(table.Insert(5, 50));  // takes 4's position
    ASSERT_TRUE(table.Insert(6, 60));  // takes 2's position
    EXPECT_EQ(Contents(table), (std::vector<std::pair<int, int>>{{1, 10}, {6, 60}, {3, 30}, {5, 50}}));
    EXPECT_EQ(table.Keys(), (std::vector<int>{1, 6, 3, 5}));
    ASSERT_NE(table.Find(6), nullptr);
    EXPECT_EQ(*table.Find(6), 60);
    EXPECT_EQ(table.Find(2), nullptr);
}

// Against a plain model of positions, over long random runs of inserts and erases: neither the
// walk that finds keys in small tables, nor the switch to the index as a table grows, nor the
// index nodes reused from erased entries or made ahead may change what is found or the walk
// order. A clear now and then starts a table small again.
TEST(SlotTableTest, MatchesAPositionModelOverRandomInsertsAndErases) {
    std::mt19937 random(7);
    for (int run = 0; run < 30; ++run) {
        // Few keys keep a table small, some cross the walk's limit back and forth, many grow it.
        const int highestKey = run % 3 == 0 ? 5 : run % 3 == 1 ? 11 : 40;
        Table table;
        // Room made ahead changes nothing, the default key it makes its nodes with included.
        if (run % 2 == 1) table.Reserve(static_cast<std::size_t>(run));
        std::vector<std::optional<std::pair<int, int>>> model;
        std::vector<std::size_t> vacant;
        for (int op = 0; op < 400; ++op) {
            if (op % 150 == 149) {
                table.Clear();
                model.clear();
                vacant.clear();
            }
            const int key = std::uniform_int_distribution<int>(0, highestKey)(random);
            const bool present =
                std::any_of(model.begin(), model.end(), [&](const auto& slot) { return slot && slot->first == key; });
            if (std::uniform_int_distribution<int>(0, 2)(random) != 0) {
                ASSERT_EQ(table.Insert(key, op), !present);
                if (!present) {
                    std::size_t position = model.size();
                    if (!vacant.empty()) {
                        position = vacant.back();
                        vacant.pop_back();
                    } else {
                        model.emplace_back();
                    }
                    model[position] = std::pair{key, op};
                }
            } else {
                ASSERT_EQ(table.Erase(key), present);
                for (std::size_t i = 0; present && i < model.size(); ++i) {
                    if (model[i] && model[i]->first == key) {
                        model[i].reset();
                        vacant.push_back(i);
                    }
                }
            }
            std::vector<std::pair<int, int>> expected;
            for (const auto& slot : model) {
                if (slot) expected.push_back(*slot);
            }
            ASSERT_EQ(Contents(table), expected) << "run " << run << ", operation " << op;
            ASSERT_EQ(table.Size(), expected.size());
            for (const auto& [k, v] : expected) {
                ASSERT_NE(table.Find(k), nullptr);
                ASSERT_EQ(*table.Find(k), v);
            }
            const int absent = highestKey + 1 + op % 3;
            ASSERT_FALSE(table.Contains(absent));
            ASSERT_EQ(table.Find(absent), nullptr);
        }
    }
}

}  // namespace
