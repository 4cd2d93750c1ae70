/*
 * Tests how the inventory equips, sells and saves items, on top of a real StoreManager and an
 * in-memory data store. A test calls Start with the balances it needs, then Listen if it cares
 * about notifications, and compares the recorded messages, the write count and the saved text.
 * Listen looks its items up in the inventory, so it has to follow Start. Ownership is kept in the
 * store's record and equipped items in the inventory's own, which is why the tests look at two
 * keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "core/services/Exceptions.h"
#include "economy/InventoryManager.h"
#include "platform/core/Console.h"
#include "support/ProcessState.h"

namespace {

using namespace EconomyTest;
using Orvane::IInventoryItem;
using Orvane::InventoryItemObserver;
using Orvane::InventoryManager;
using Orvane::InventoryManagerObserver;
using Pairs_t = std::vector<std::pair<std::string, std::int32_t>>;

class SkinConfig final : public Orvane::IInventoryItemConfig {
public:
    SkinConfig(std::string id, std::string category, std::int32_t gems)
        : _id(std::move(id)), _category(std::move(category)), _gems(gems) {}
    [[nodiscard]] std::string Id() const override { return _id; }
    [[nodiscard]] std::string Name() const override { return "Skin " + _id; }
    [[nodiscard]] std::string Description() const override { return {}; }
    [[nodiscard]] std::string Category() const override { return _category; }
    [[nodiscard]] Orvane::ItemBundles Costs() const override {
        // A price of 0 gives an empty cost list, not a bundle of zero gems, so "free" has nothing
        // to pay.
        return _gems ? Bundles({{"gem", _gems}}) : Orvane::ItemBundles{};
    }
    [[nodiscard]] Orvane::ItemBundles Gains() const override { return {}; }

private:
    std::string _id;
    std::string _category;
    std::int32_t _gems;
};

// The lists are open to the tests, which can change them before an inventory is built from them.
struct InventoryConfig final : Orvane::IInventoryManagerConfig {
    std::vector<std::shared_ptr<const Orvane::IInventoryItemConfig>> defaults;
    std::vector<std::shared_ptr<const Orvane::IInventoryItemConfig>> items;
    [[nodiscard]] std::vector<std::shared_ptr<const Orvane::IInventoryItemConfig>> DefaultEquippedItems()
        const override {
        return defaults;
    }
    [[nodiscard]] std::vector<std::shared_ptr<const Orvane::IInventoryItemConfig>> Items() const override {
        return items;
    }
};

class Inventory : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // 'a' and 'b' share the category "hero", so equipping one replaces the other. 'a' is its
        // default, while "bomb" has one item and no default.
        auto a = std::make_shared<SkinConfig>("a", "hero", 10);
        config.defaults = {a};
        config.items = {a, std::make_shared<SkinConfig>("b", "hero", 10),
                        std::make_shared<SkinConfig>("free", "bomb", 0)};
    }
    InventoryManager& Start(Pairs_t balances) {
        // Leaves out the inventory's items on purpose: the inventory adds them to the store
        // itself, and an id present in both makes its start fail.
        std::vector<std::shared_ptr<const Orvane::IStoreItemConfig>> storeItems = {
            std::make_shared<NamedItemConfig>("gem", "Gem"), std::make_shared<NamedItemConfig>("gold", "Gold")};
        // Replaces the store and inventory of an earlier call but uses the current data, so a test
        // can prepare saved text, or swap the data store, before it calls Start.
        store =
            std::make_shared<Orvane::StoreManager>(analytics, data, "store_manager", storeItems, std::move(balances));
        inventory = std::make_shared<InventoryManager>(data, store, config);
        auto task = inventory->Initialize();
        EXPECT_TRUE(Finish(task) && !task.IsFaulted());
        return *inventory;
    }
    // Records the notifications of every item and of the inventory, in order.
    void Listen() {
        for (const char* id : {"a", "b", "free"}) {
            InventoryItemObserver observer;
            const std::string name = id;
            observer.OnOwnedChanged = [this, name] { heard.push_back(name + " owned"); };
            observer.OnEquippedChanged = [this, name] {
                // Notes the write count at the moment of the call, which shows whether the record
                // was saved before the observer was told.
                heard.push_back(name + " equipped, writes " + std::to_string(data->writes));
            };
            handles.push_back(inventory->GetItem(id)->AddObserver(observer));
        }
        // Filled by position: the first callback is for owned items, the second for equipped ones.
        handles.push_back(inventory->AddObserver(InventoryManagerObserver{
            [this](IInventoryItem& item) { heard.push_back("inventory owned " + item.Id()); },
            [this](IInventoryItem& item) { heard.push_back("inventory equipped " + item.Id()); }}));
    }

    InventoryConfig config;
    std::shared_ptr<FakeAnalyticsManager> analytics = std::make_shared<FakeAnalyticsManager>();
    std::shared_ptr<CountingDataManager> data = std::make_shared<CountingDataManager>();
    std::shared_ptr<Orvane::StoreManager> store;
    std::shared_ptr<InventoryManager> inventory;
    std::vector<Orvane::ObserverHandlePtr> handles;
    std::vector<std::string> heard;
};

// Being equipped by default does not make an item owned: 'a' has no balance here and is still
// worn.
TEST_F(Inventory, DefaultItemIsEquippedWhateverItsBalance) {
    auto& inv = Start({});
    EXPECT_EQ(inv.GetEquippedItem("hero"), inv.GetItem("a"));
    EXPECT_TRUE(inv.GetItem("a")->IsEquipped());
    EXPECT_FALSE(inv.GetItem("a")->IsOwned());
    EXPECT_EQ(inv.GetEquippedItem("bomb"), nullptr);
    EXPECT_EQ(store->GetItem("b"), inv.GetItem("b"));  // inventory items are store items
}

TEST_F(Inventory, EquipSavesFirstThenTellsThePreviousItemAndTheNewOne) {
    auto& inv = Start({{"b", 1}});
    Listen();
    const auto result = inv.Equip("b");
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.message, "");
    // The count is already 1 at the first message, so the save comes first. For each item its own
    // observers hear the change before those of the inventory.
    EXPECT_EQ(heard, (std::vector<std::string>{"a equipped, writes 1", "inventory equipped a", "b equipped, writes 1",
                                               "inventory equipped b"}));
    EXPECT_EQ(data->Text("inventory_manager_data"), R"({"equipped_items":{"hero":"b"}})");
    EXPECT_FALSE(inv.GetItem("a")->IsEquipped());
    EXPECT_TRUE(inv.GetItem("b")->IsEquipped());
}

// The messages show the order of the checks. Ownership comes first, so an unknown id is "not
// owned"; 'gold' has a balance of 3 and passes that check, but is a plain store item and fails the
// next. A refusal must neither notify nor write.
TEST_F(Inventory, EquipRefusals) {
    auto& inv = Start({{"a", 1}, {"gold", 3}});
    Listen();
    const struct {
        const char* id;
        const char* message;
    } cases[] = {{"unknown", "Item not owned"},
                 {"b", "Item not owned"},
                 {"gold", "Item not exist"},
                 {"a", "Item already equipped"}};
    for (const auto& c : cases) {
        const auto result = inv.Equip(c.id);
        EXPECT_FALSE(result.success) << c.id;
        EXPECT_EQ(result.message, c.message) << c.id;
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(data->writes, 0);
}

TEST_F(Inventory, PurchaseOwnsOnceAndNeverChargesAgain) {
    auto& inv = Start({{"gem", 15}});
    Listen();
    const auto first = inv.Purchase("b");
    EXPECT_TRUE(first.success);
    // No equipped message appears: buying an item does not put it on.
    EXPECT_EQ(heard, (std::vector<std::string>{"b owned", "inventory owned b"}));
    EXPECT_TRUE(inv.IsOwned("b"));
    EXPECT_EQ(inv.GetItem("b")->Balance(), 1);
    // 15 gems less the price of 10.
    EXPECT_EQ(store->GetBalance("gem"), 5);
    EXPECT_EQ(data->Text("store_manager"), R"({"balances":{"gem":5,"b":1}})");

    heard.clear();
    const int writes = data->writes;
    const auto second = inv.Purchase("b");
    EXPECT_FALSE(second.success);
    // With 5 gems left the price of 10 could not be paid either, so this message shows that
    // ownership is checked before the balance.
    EXPECT_EQ(second.message, "Item already owned");
    EXPECT_EQ(store->GetBalance("gem"), 5);
    EXPECT_EQ(store->GetBalance("b"), 1);
    EXPECT_EQ(data->writes, writes);
    EXPECT_TRUE(heard.empty());

    EXPECT_EQ(inv.Purchase("gold").message, "Item not exist");
    // 'a' is equipped by default but not owned, so it can be bought, and the 5 gems left do not
    // cover its price of 10. The message uses the display name "Gem", not the id.
    EXPECT_EQ(inv.Purchase("a").message, "Not enough Gem");
    EXPECT_TRUE(inv.Purchase("free").success);  // no cost: bought free
    EXPECT_TRUE(inv.IsOwned("free"));
}

// Builds the objects by hand because Start expects success. The clash of ids shows up as a faulted
// task from Initialize, whereas a bad default is refused in the constructor.
TEST_F(Inventory, AnItemTheStoreAlreadyHoldsFailsTheStart) {
    std::vector<std::shared_ptr<const Orvane::IStoreItemConfig>> storeItems = {
        std::make_shared<NamedItemConfig>("b", "B")};
    store = std::make_shared<Orvane::StoreManager>(analytics, data, "store_manager", storeItems, Pairs_t{});
    inventory = std::make_shared<InventoryManager>(data, store, config);
    auto task = inventory->Initialize();
    ASSERT_TRUE(Finish(task));
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.Result();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Item with ID b already exists");
    }
    // 'c' is a default but is not among the items, and such a configuration must throw before
    // Initialize is called.
    config.defaults.push_back(std::make_shared<SkinConfig>("c", "hero", 1));
    EXPECT_THROW(InventoryManager(data, store, config), Orvane::Exception);
}

TEST_F(Inventory, RecordRoundTripsByteForByteAndSurvivesCorruptText) {
    // The category "retired" names an item that is no longer configured. It has to survive a save
    // unchanged although no item can be shown for it.
    const std::string text = R"({"equipped_items":{"bomb":"free","hero":"b","retired":"gone"}})";
    data->store->SetString("inventory_manager_data", text);
    auto& inv = Start({{"free", 1}, {"a", 1}});
    // The saved choice wins over the default 'a', even though 'b' has no balance in this start.
    // Once 'a' replaces it, 'b' can't be equipped again, as the refusal below shows.
    EXPECT_EQ(inv.GetEquippedItem("hero"), inv.GetItem("b"));
    EXPECT_EQ(inv.GetEquippedItem("retired"), nullptr);  // no longer an inventory item
    ASSERT_TRUE(inv.Equip("a").success);
    ASSERT_TRUE(inv.Equip("b").message == "Item not owned");
    EXPECT_EQ(data->Text("inventory_manager_data"),
              R"({"equipped_items":{"bomb":"free","hero":"a","retired":"gone"}})");

    // Three kinds of damage: an item id that is a number, a list in place of the object, and text
    // cut off in the middle.
    for (const char* corrupt : {R"({"equipped_items":{"hero":7}})", R"({"equipped_items":["a"]})", "{\"equipped"}) {
        SCOPED_TRACE(corrupt);
        // A new data store for each case, so that nothing saved by the one before can affect it.
        data = std::make_shared<CountingDataManager>();
        data->store->SetString("inventory_manager_data", corrupt);
        engine::ConsoleCapture console;
        auto& fresh = Start({});
        EXPECT_EQ(fresh.GetEquippedItem("hero"), fresh.GetItem("a"));
        // The unreadable text is kept word for word under a second key, so falling back to the
        // defaults does not lose it.
        EXPECT_EQ(data->Text("inventory_manager_data.corrupt"), corrupt);
    }
}

}  // namespace
