/*
 * Runs StoreManager against fake analytics and data managers and reads the outcome back as
 * balances, observer calls, analytics events and stored text. The tests build a catalogue of items
 * with costs and gains, then change balances directly or by purchase. The fixture holds the fakes,
 * and each store is built over the ones it holds at that moment, so fresh fakes or a prepared
 * record must be in place before the store is made. Expected lists are compared in order, which
 * makes the sequence of bundles, notifications and saved keys part of what is checked.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "economy/EconomyExceptions.h"
#include "economy/StoreManagerExtensions.h"
#include "platform/core/Console.h"
#include "support/ProcessState.h"

namespace {

using namespace EconomyTest;
using Orvane::IStoreItem;
using Orvane::StoreItemObserver;
using Orvane::StoreManager;
using Orvane::StoreManagerExtensions;
using Orvane::StoreManagerObserver;
using Pairs_t = std::vector<std::pair<std::string, std::int32_t>>;

// Top of the balance range, used to push sums and prices past what 32 bits can hold.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

class Store : public testsupport::ProcessTest {
protected:
    // Builds and initialises a store over the given items and default balances.
    StoreManager& Make(std::vector<std::shared_ptr<const Orvane::IStoreItemConfig>> items, Pairs_t defaults = {}) {
        // The assignment drops the fixture's hold on the previous store, so a reference returned
        // by an earlier call must not be used after the next one.
        store = std::make_shared<StoreManager>(analytics, data, "store_manager", std::move(items), std::move(defaults));
        auto task = store->Initialize();
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void. A failed start is recorded and the test carries on.
        EXPECT_TRUE(Finish(task) && !task.IsFaulted());
        return *store;
    }
    // The display name is the id with its first letter raised, so "gold" becomes "Gold". That is
    // why refusals below read "Not enough Gold" although the item is looked up as "gold".
    static std::shared_ptr<const Orvane::IStoreItemConfig> ItemOf(std::string id, Pairs_t costs = {},
                                                                  Pairs_t gains = {}) {
        // Copied before id is moved into the config below.
        std::string name = id;
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return std::make_shared<NamedItemConfig>(std::move(id), std::move(name), Bundles(std::move(costs)),
                                                 Bundles(std::move(gains)));
    }
    // A small catalogue: a currency, a pack, chained gains and composite costs.
    StoreManager& Catalogue(Pairs_t defaults = {}) {
        // Chains worth knowing when reading the tests: a gains 2 b and each b gains 5 c, so one a
        // brings 10 c. x costs one y and one z, each priced at 10 gold, so x needs 20 gold in
        // total. loop gains itself, and broken costs an id that no item has.
        return Make(
            {ItemOf("gold"), ItemOf("gem"), ItemOf("pack", {{"gold", 2}}, {{"gem", 3}}), ItemOf("a", {}, {{"b", 2}}),
             ItemOf("b", {}, {{"c", 5}}), ItemOf("c"), ItemOf("y", {{"gold", 10}}), ItemOf("z", {{"gold", 10}}),
             ItemOf("x", {{"y", 1}, {"z", 1}}), ItemOf("loop", {}, {{"loop", 1}}), ItemOf("broken", {{"nowhere", 1}})},
            std::move(defaults));
    }
    // Keeps the order of ids, so the result can be compared directly with a literal list.
    Pairs_t Balances(StoreManager& s, const std::vector<std::string>& ids) {
        Pairs_t result;
        for (const auto& id : ids) {
            result.emplace_back(id, s.GetBalance(id));
        }
        return result;
    }

    // Tests that run several cases replace these two members to start again with zero counts and
    // no record.
    std::shared_ptr<FakeAnalyticsManager> analytics = std::make_shared<FakeAnalyticsManager>();
    std::shared_ptr<CountingDataManager> data = std::make_shared<CountingDataManager>();
    std::shared_ptr<StoreManager> store;
};

TEST_F(Store, ExpandsGainsAndCostsThroughChains) {
    auto& s = Catalogue();
    // Gains start with the item itself at amount 1, while costs leave it out. Amounts multiply
    // along a chain: a gives 2 b, and 2 times 5 gives 10 c. An id without an item yields an empty
    // list in both directions, not an exception.
    const struct {
        const char* id;
        bool costs;
        Pairs_t expected;
    } cases[] = {
        {"a", false, {{"a", 1}, {"b", 2}, {"c", 10}}},
        {"pack", false, {{"pack", 1}, {"gem", 3}}},
        {"pack", true, {{"gold", 2}}},
        // Parts per direct cost are not merged; each starts with the cost item itself.
        {"x", true, {{"y", 1}, {"gold", 10}, {"z", 1}, {"gold", 10}}},
        {"gold", true, {}},
        {"unknown", false, {}},
        {"unknown", true, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pairs(c.costs ? s.GetAllCosts(c.id) : s.GetAllGains(c.id)), c.expected) << c.id;
    }
    // Asking the item and asking the store must give the same expansion.
    EXPECT_EQ(Pairs(s.GetItem("x")->GetAllCosts()), Pairs(s.GetAllCosts("x")));
}

TEST_F(Store, ExpansionStopsAtItsStepLimitAndOnUnknownIds) {
    // A chain of n items, each gaining the next: n steps.
    auto chain = [](int n) {
        std::vector<std::shared_ptr<const Orvane::IStoreItemConfig>> items;
        for (int i = 0; i < n; ++i) {
            Pairs_t gains;
            // The last item gains nothing, which ends the chain instead of pointing at a missing
            // id.
            if (i + 1 < n) {
                gains.emplace_back("i" + std::to_string(i + 1), 1);
            }
            items.push_back(ItemOf("i" + std::to_string(i), {}, gains));
        }
        return items;
    };
    // The result has one entry per item, i0 included, so a chain exactly as long as the limit
    // still expands in full.
    EXPECT_EQ(Make(chain(StoreManager::MaxExpansionSteps)).GetAllGains("i0").size(), 99u);
    // One item more crosses the limit and the whole expansion is refused; no shortened list comes
    // back.
    auto& longer = Make(chain(StoreManager::MaxExpansionSteps + 1));
    EXPECT_THROW((void)longer.GetAllGains("i0"), Orvane::ArgumentException);

    auto& s = Catalogue({{"gold", 100}});
    try {
        (void)s.GetAllGains("loop");
        FAIL() << "a loop must not expand";
    } catch (const Orvane::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "Loop store item id=loop");
    }
    // An unknown id met inside an expansion throws, unlike an unknown id asked for directly, which
    // gives an empty list.
    EXPECT_THROW((void)s.GetAllCosts("broken"), Orvane::KeyNotFoundException);
    // A purchase lets the expansion error through instead of returning a refused result. The
    // checks after it show that this happens before a balance moves or an event is sent.
    EXPECT_THROW((void)s.Purchase("loop", 1), Orvane::ArgumentException);
    EXPECT_EQ(s.GetBalance("loop"), 0);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(Store, PurchasesThatCannotBePaidInFullChangeNothing) {
    const std::vector<std::string> watched = {"gold", "gem", "pack", "x", "y", "z"};
    // Refused rows leave the last field empty, because the loop compares them with the balances
    // read before the purchase. Only cost items without a price of their own are checked: x can be
    // bought with 20 gold and no y or z, which then drop to -1. In the last row the price is 2
    // times Max, 4294967294, which must not wrap into something affordable.
    const struct {
        const char* name;
        Pairs_t start;
        const char* id;
        std::int32_t amount;
        bool success;
        const char* message;
        Pairs_t after;  // balances of watched ids after a success
    } cases[] = {
        {"three packs need six gold", {{"gold", 5}}, "pack", 3, false, "Not enough Gold", {}},
        {"three packs with six gold",
         {{"gold", 6}},
         "pack",
         3,
         true,
         "",
         {{"gold", 0}, {"gem", 9}, {"pack", 3}, {"x", 0}, {"y", 0}, {"z", 0}}},
        // Both gold bundles of x count together; its composite cost items are prices, not checked.
        {"gold summed over both parts", {{"gold", 15}, {"y", 1}, {"z", 1}}, "x", 1, false, "Not enough Gold", {}},
        {"composite cost items unowned",
         {{"gold", 20}},
         "x",
         1,
         true,
         "",
         {{"gold", 0}, {"gem", 0}, {"pack", 0}, {"x", 1}, {"y", -1}, {"z", -1}}},
        {"composite paid in full",
         {{"gold", 20}, {"y", 1}, {"z", 1}},
         "x",
         1,
         true,
         "",
         {{"gold", 0}, {"gem", 0}, {"pack", 0}, {"x", 1}, {"y", 0}, {"z", 0}}},
        {"zero amount", {{"gold", 100}}, "pack", 0, false, "Invalid amount 0", {}},
        {"negative amount", {{"gold", 100}}, "pack", -2, false, "Invalid amount -2", {}},
        {"unknown item", {{"gold", 100}}, "nope", 1, false, "Item nope not exist", {}},
        {"a price past the 32-bit range", {{"gold", Max}}, "pack", Max, false, "Not enough Gold", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New fakes for every row: write and event counts start at zero, and a record saved by an
        // earlier row cannot take the place of this row's default balances.
        data = std::make_shared<CountingDataManager>();
        analytics = std::make_shared<FakeAnalyticsManager>();
        auto& s = Catalogue(c.start);
        // Read after the store is built, so it reflects the defaults as loaded.
        const Pairs_t before = Balances(s, watched);
        const auto result = s.Purchase(c.id, c.amount);
        EXPECT_EQ(result.success, c.success);
        EXPECT_EQ(result.message, c.message);
        if (c.success) {
            EXPECT_EQ(Balances(s, watched), c.after);
            // However many balances a purchase touches, it is saved in a single write.
            EXPECT_EQ(data->writes, 1);
        } else {
            EXPECT_EQ(Balances(s, watched), before);
            EXPECT_EQ(data->writes, 0);
            EXPECT_TRUE(analytics->events.empty());
            EXPECT_EQ(data->Text("store_manager"), "");
        }
    }
}

TEST_F(Store, CanPurchaseAnswersTheTestForOneUnit) {
    auto& s = Catalogue({{"gold", 2}});
    // Exactly the price is enough: a pack costs 2 gold and 2 are held. x fails because its two
    // parts add up to 20.
    EXPECT_TRUE(s.CanPurchase("pack").success);
    EXPECT_EQ(s.CanPurchase("x").message, "Not enough Gold");
    EXPECT_EQ(s.CanPurchase("nope").message, "Item nope not exist");
    // An item without costs can be bought whatever the balances are.
    EXPECT_TRUE(s.CanPurchase("gem").success);
    // Asking must not save anything.
    EXPECT_EQ(data->writes, 0);
}

TEST_F(Store, APurchaseThatCannotBeSavedIsTakenBackAndRefused) {
    auto& s = Catalogue({{"gold", 6}});
    s.AddBalance("gem", 1);  // a stored record to keep
    const std::string stored = data->Text("store_manager");
    std::vector<std::string> heard;
    auto handle = s.AddObserver(StoreManagerObserver{[&](IStoreItem& item, std::int32_t balance, std::int32_t amount) {
        heard.push_back(item.Id() + " " + std::to_string(balance) + " " + std::to_string(amount));
    }});
    // Drops the event sent for the gem added above, so the count below covers the purchase alone.
    analytics->events.clear();
    data->failWrites = true;

    const auto refused = s.Purchase("pack", 3);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.message, "Purchase of pack could not be saved");
    EXPECT_EQ(Balances(s, {"gold", "gem", "pack"}), (Pairs_t{{"gold", 6}, {"gem", 1}, {"pack", 0}}));
    // Everyone who heard a change hears it undone, newest first.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"gold 0 -6", "pack 3 3", "gem 10 9", "gem 1 -9", "pack 0 -3", "gold 6 6"}));
    // Three changes and three reversals, one event each.
    EXPECT_EQ(analytics->events.size(), 6u);
    EXPECT_EQ(data->Text("store_manager"), stored);

    // A plain balance change that cannot be saved stays and goes out with the next save.
    s.AddBalance("gold", 4);
    // 6 plus 4 in memory, while the stored text still lacks the change.
    EXPECT_EQ(s.GetBalance("gold"), 10);
    EXPECT_EQ(data->Text("store_manager"), stored);
    data->failWrites = false;
    ASSERT_TRUE(s.Purchase("pack", 3).success);
    // The pending 4 gold is included: 10 minus 6 leaves 4. Gems go from 1 to 10.
    EXPECT_EQ(data->Text("store_manager"), R"({"balances":{"gold":4,"gem":10,"pack":3}})");
}

TEST_F(Store, BalancesSaturateInsteadOfWrapping) {
    auto& s = Make({ItemOf("gold"), ItemOf("pack", {}, {{"gold", 1000}})}, {{"gold", Max - 5}});
    s.AddBalance("gold", 10);
    EXPECT_EQ(s.GetBalance("gold"), Max);
    // The event carries the 5 that was really applied, not the 10 asked for.
    EXPECT_EQ(std::get<std::int32_t>(*analytics->events.back().parameters.Find("store_item_amount")), 5);
    // Two steps are needed to reach the bottom: Max plus the minimum is only -1, and the second
    // subtraction then stops at the lowest value.
    s.AddBalance("gold", std::numeric_limits<std::int32_t>::min());
    s.AddBalance("gold", std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.GetBalance("gold"), std::numeric_limits<std::int32_t>::min());

    // The pack has no costs, so even Max units can be bought from a negative gold balance.
    ASSERT_TRUE(s.Purchase("pack", Max).success);
    EXPECT_EQ(s.GetBalance("pack"), Max);
    EXPECT_EQ(s.GetBalance("gold"), Max);  // the lowest balance plus Max x 1000 stops at the top
    // The expansion describes one unit and is not altered by the purchase.
    EXPECT_EQ(Pairs(s.GetAllGains("pack")), (Pairs_t{{"pack", 1}, {"gold", 1000}}));
}

TEST_F(Store, ItemObserversHearAChangeBeforeTheStoreThenItIsSavedAndSent) {
    auto& s = Catalogue({{"gold", 7}});
    std::vector<std::string> heard;
    StoreItemObserver itemObserver;
    // Write and event counts are recorded at the moment of the call, which proves that neither the
    // save nor the event has happened yet.
    itemObserver.OnBalanceChanged = [&](std::int32_t balance, std::int32_t amount) {
        heard.push_back("item " + std::to_string(balance) + " " + std::to_string(amount) + " writes " +
                        std::to_string(data->writes) + " events " + std::to_string(analytics->events.size()));
    };
    auto itemHandle = s.GetItem("gold")->AddObserver(itemObserver);
    auto storeHandle =
        s.AddObserver(StoreManagerObserver{[&](IStoreItem& item, std::int32_t balance, std::int32_t amount) {
            // item.Balance() is read inside the callback to show that the item already holds the
            // new balance when observers hear of it.
            heard.push_back("store " + item.Id() + " " + std::to_string(balance) + " " + std::to_string(amount) +
                            " balance " + std::to_string(item.Balance()));
        }});

    // A plain balance change does not check funds: 7 minus 10 leaves -3.
    s.AddBalance("gold", -10);
    s.AddBalance("nothing", 5);  // no store item: ignored
    EXPECT_EQ(heard, (std::vector<std::string>{"item -3 -10 writes 0 events 0", "store gold -3 -10 balance -3"}));
    EXPECT_EQ(data->writes, 1);
    // Must be fatal, since events[0] is read next. A single event also shows that the change to
    // the unknown id sent none.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "track_store");
    const Orvane::AnalyticsParameters expected{{"store_result", std::string("add_balance")},
                                               {"store_item_id", std::string("gold")},
                                               {"store_item_amount", std::int32_t{-10}},
                                               {"store_item_balance", std::int32_t{-3}}};
    EXPECT_EQ(analytics->events[0].parameters, expected);
    EXPECT_EQ(s.GetBalance("nothing"), 0);
}

TEST_F(Store, APurchaseSendsOneEventPerBundleAndSavesOnce) {
    auto& s = Catalogue({{"gold", 30}, {"y", 1}, {"z", 1}});
    std::vector<std::string> order;
    auto handle = s.AddObserver(StoreManagerObserver{[&](IStoreItem& item, std::int32_t balance, std::int32_t) {
        // The suffix would appear if a write had happened before this call. Its absence from the
        // expected list shows that the save comes after the last notification.
        order.push_back(item.Id() + "=" + std::to_string(balance) + (data->writes ? " saved" : ""));
    }});
    ASSERT_TRUE(s.Purchase("x", 1).success);
    // Costs come first, in expansion order, then the item bought. Gold is charged twice, 30 to 20
    // and 20 to 10, because its two bundles are not merged.
    EXPECT_EQ(order, (std::vector<std::string>{"y=0", "gold=20", "z=0", "gold=10", "x=1"}));
    EXPECT_EQ(data->writes, 1);
    EXPECT_EQ(analytics->events.size(), 5u);
    // Keys keep the order in which the balances came into being: the defaults first, then x.
    EXPECT_EQ(data->Text("store_manager"), R"({"balances":{"gold":10,"y":0,"z":0,"x":1}})");
}

TEST_F(Store, RecordUsesDefaultsOnlyWhileNothingIsStored) {
    auto& fresh = Catalogue({{"gold", 50}, {"gem", 5}});
    EXPECT_EQ(fresh.GetBalance("gold"), 50);
    fresh.AddBalance("gold", 1);
    // The record holds all balances, so the untouched gem default is stored with the changed gold.
    EXPECT_EQ(data->Text("store_manager"), R"({"balances":{"gold":51,"gem":5}})");

    data = std::make_shared<CountingDataManager>();
    // The text must be in place before the store is built, because the record is read while it
    // starts.
    data->store->SetString("store_manager", R"({"balances":{"gold":3}})");
    auto& stored = Catalogue({{"gold", 50}, {"gem", 5}});
    EXPECT_EQ(stored.GetBalance("gold"), 3);
    // Defaults are not merged into a stored record: gem is missing from it and so counts as 0, not
    // 5.
    EXPECT_EQ(stored.GetBalance("gem"), 0);
}

TEST_F(Store, RecordTextRoundTripsByteForByte) {
    const std::string text = R"({"balances":{"skin_hero_2":1,"gold":-12,"gem":2147483647,"unlisted":4}})";
    data->store->SetString("store_manager", text);
    auto& s = Catalogue({{"gold", 50}});
    EXPECT_EQ(s.GetBalance("unlisted"), 4);  // kept, though no store item
    // A change of zero leaves the numbers as loaded, so the text must match exactly, including key
    // order, the negative amount and the id without an item.
    s.AddBalance("gold", 0);
    EXPECT_EQ(data->Text("store_manager"), text);
}

TEST_F(Store, UnreadableRecordIsSetAsideAndTheDefaultsUsed) {
    // In turn: cut off, balances as an array, a text amount, one past the 32-bit maximum, a
    // fraction, and an array at the top. One bad amount rejects the whole record.
    const char* texts[] = {R"({"balances":{"gold":3)",        R"({"balances":[1]})",
                           R"({"balances":{"gold":"many"}})", R"({"balances":{"gold":2147483648}})",
                           R"({"balances":{"gold":1.5}})",    "[]"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        data = std::make_shared<CountingDataManager>();
        data->store->SetString("store_manager", text);
        // Has to exist before the store is built, since the report is logged while the record is
        // read.
        engine::ConsoleCapture console;
        auto& s = Catalogue({{"gold", 50}});
        EXPECT_EQ(s.GetBalance("gold"), 50);
        // The rejected text is kept unchanged under a second key, so falling back to the defaults
        // does not lose it.
        EXPECT_EQ(data->Text("store_manager.corrupt"), text);
        EXPECT_GE(console.Count(engine::LogLevel::Error) + console.Count(engine::LogLevel::Warning), 1u);
    }
}

TEST_F(Store, InitializeIsOneRunAndNeverWaitsLongOnAnalytics) {
    // Analytics never finishes starting here, so the store can only complete by giving up on it.
    analytics->hang = true;
    // Built by hand because Make waits for the start to finish and would hide the two tasks.
    store = std::make_shared<StoreManager>(analytics, data, "store_manager",
                                           std::vector<std::shared_ptr<const Orvane::IStoreItemConfig>>{ItemOf("gold")},
                                           Pairs_t{{"gold", 1}});
    auto first = store->Initialize();
    auto second = store->Initialize();
    EXPECT_FALSE(first.IsCompleted());
    ASSERT_TRUE(Finish(first));
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_TRUE(second.IsCompleted());
    // One entry for two Initialize calls: the second joined the run already under way.
    EXPECT_EQ(analytics->initializeCalls, std::vector<float>{1.0f});
    EXPECT_EQ(store->GetBalance("gold"), 1);
}

TEST_F(Store, AddItemRefusesATakenId) {
    auto& s = Catalogue();
    auto gem = s.GetItem("gem");
    try {
        s.AddItem(gem);
        FAIL() << "a second gem must be refused";
    } catch (const Orvane::Exception& error) {
        EXPECT_STREQ(error.what(), "Item with ID gem already exists");
    }
    // Ids must be unique in the initial item list and also among the default balances.
    EXPECT_THROW(Make({ItemOf("gold"), ItemOf("gold")}), Orvane::Exception);
    EXPECT_THROW(Make({ItemOf("gold")}, {{"gold", 1}, {"gold", 2}}), Orvane::Exception);
}

TEST_F(Store, HelpersReadAndChangeThroughTheStore) {
    auto& s = Catalogue({{"gold", 10}});
    // Removing 11 of 10 is refused without a write, while removing exactly 10 is allowed and
    // leaves zero.
    EXPECT_FALSE(StoreManagerExtensions::TryRemoveBalance(s, "gold", 11));
    EXPECT_EQ(data->writes, 0);
    EXPECT_TRUE(StoreManagerExtensions::TryRemoveBalance(s, "gold", 10));
    StoreManagerExtensions::SetBalance(s, "gem", 40);
    EXPECT_EQ(Balances(s, {"gold", "gem"}), (Pairs_t{{"gold", 0}, {"gem", 40}}));
    // Searches the expanded costs, where gold stands twice at 10, and answers 10 rather than the
    // sum of 20.
    EXPECT_EQ(StoreManagerExtensions::GetCost(s, "x", "gold"), 10);
    // Expanded as well: c is reached only through b, 2 times 5.
    EXPECT_EQ(StoreManagerExtensions::GetGain(s, "a", "c"), 10);
    // Leaves out the pack itself, which GetAllGains lists first.
    EXPECT_EQ(Pairs(StoreManagerExtensions::GetGains(s, "pack")), (Pairs_t{{"gem", 3}}));
    // Asking for a cost the item does not have is an error, not a zero.
    EXPECT_THROW((void)StoreManagerExtensions::GetCost(s, "pack", "gem"), Orvane::InvalidOperationException);
    try {
        (void)StoreManagerExtensions::GetCosts(s, "nope");
        FAIL();
    } catch (const Orvane::Exception& error) {
        // The helper throws for an unknown id where the store's own GetAllCosts returns an empty
        // list.
        EXPECT_STREQ(error.what(), "Invalid item: nope");
    }
}

TEST_F(Store, CodeBuiltConfigurationRefusesItsOwnId) {
    Orvane::StoreItemConfig config("pack");
    config.AddCost("gold", 2).AddGain("gem", 1).AddGain("gem", 1);
    EXPECT_THROW(config.AddGain("pack", 1), Orvane::ArgumentException);
    // Bundles with the same id stay separate, and the refused call added nothing.
    EXPECT_EQ(Pairs(config.Gains()), (Pairs_t{{"gem", 1}, {"gem", 1}}));
    EXPECT_EQ(config.Name(), "");
}

}  // namespace
