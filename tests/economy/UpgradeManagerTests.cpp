/*
 * Checks upgrades that are bought through a real StoreManager, with only analytics and storage
 * faked. An upgrade item's level is its balance in the store, and its list of costs is read as one
 * price per level. Each upgrade can be addressed by its own id or by its base id, so the tests
 * switch between the two and make sure that the right balance moves. The last part follows a
 * purchase through item, store and upgrade observers and pins down the order in which they hear of
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "economy/UpgradeManager.h"
#include "support/ProcessState.h"

namespace {

using namespace EconomyTest;
using Orvane::UpgradeItemObserver;
using Orvane::UpgradeManager;
using Orvane::UpgradeManagerExtensions;
using Orvane::UpgradeManagerObserver;
using Pairs_t = std::vector<std::pair<std::string, std::int32_t>>;

// Each bundle in costs is the price of one level, in order, so the length of the list sets the
// maximum level.
class UpgradeConfig final : public Orvane::IUpgradeItemConfig {
public:
    UpgradeConfig(std::string baseId, Pairs_t costs) : _baseId(std::move(baseId)), _costs(Bundles(std::move(costs))) {}
    // Differs from the base id, so buying one can be told apart from buying the other.
    [[nodiscard]] std::string Id() const override { return _baseId + "_upgrade"; }
    [[nodiscard]] std::string BaseId() const override { return _baseId; }
    [[nodiscard]] std::string Name() const override { return "Attack"; }
    [[nodiscard]] std::string Description() const override { return {}; }
    [[nodiscard]] Orvane::ItemBundles Costs() const override { return _costs; }
    [[nodiscard]] Orvane::ItemBundles Gains() const override { return {}; }

private:
    std::string _baseId;
    Orvane::ItemBundles _costs;
};

// items is open so that the fixture can fill it before the manager is built. Items() hands out a
// copy of the list.
struct UpgradesConfig final : Orvane::IUpgradeManagerConfig {
    std::vector<std::shared_ptr<const Orvane::IUpgradeItemConfig>> items;
    [[nodiscard]] std::vector<std::shared_ptr<const Orvane::IUpgradeItemConfig>> Items() const override {
        return items;
    }
};

constexpr const char* Base = "upgrade_damage_char_01";
// Has to match what UpgradeConfig::Id makes of Base; change the suffix in both places together.
constexpr const char* Id = "upgrade_damage_char_01_upgrade";

class Upgrades : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // Three bundles make three levels, costing 2 pieces, 3 pieces and 5 gold. The two piece
        // bundles must stay separate, or a level would be lost.
        config.items = {
            std::make_shared<UpgradeConfig>(Base, Pairs_t{{"piece_upgrade", 2}, {"piece_upgrade", 3}, {"gold", 5}})};
    }
    UpgradeManager& Start(Pairs_t balances) {
        // Base is also an ordinary store item, so a purchase that went to the wrong id would show
        // in its balance. The upgrade item itself is not listed here, yet the tests find it in the
        // store once the upgrade manager has started.
        std::vector<std::shared_ptr<const Orvane::IStoreItemConfig>> storeItems = {
            std::make_shared<NamedItemConfig>("piece_upgrade", "Piece"),
            std::make_shared<NamedItemConfig>("gold", "Gold"), std::make_shared<NamedItemConfig>(Base, "Base item")};
        store =
            std::make_shared<Orvane::StoreManager>(analytics, data, "store_manager", storeItems, std::move(balances));
        upgrades = std::make_shared<UpgradeManager>(data, store, config);
        // Only the upgrade manager is initialised here. The default balances in the store have to
        // be usable once this task is done.
        auto task = upgrades->Initialize();
        EXPECT_TRUE(Finish(task) && !task.IsFaulted());
        return *upgrades;
    }

    UpgradesConfig config;
    std::shared_ptr<FakeAnalyticsManager> analytics = std::make_shared<FakeAnalyticsManager>();
    std::shared_ptr<CountingDataManager> data = std::make_shared<CountingDataManager>();
    std::shared_ptr<Orvane::StoreManager> store;
    std::shared_ptr<UpgradeManager> upgrades;
};

TEST_F(Upgrades, LevelsRiseToTheMaximumWithOneCostPerLevel) {
    auto& u = Start({{"piece_upgrade", 5}, {"gold", 5}});
    auto item = u.GetItem(Base);
    ASSERT_NE(item, nullptr);
    // Both ids lead to the same object, not to two equal ones.
    EXPECT_EQ(item, u.GetItem(Id));
    // At level n the cost is bundle n counted from zero, and at the maximum there is none left.
    const struct {
        int level;
        Pairs_t costs;
    } steps[] = {{0, {{"piece_upgrade", 2}}}, {1, {{"piece_upgrade", 3}}}, {2, {{"gold", 5}}}, {3, {}}};
    for (const auto& step : steps) {
        EXPECT_EQ(item->Level(), step.level);
        EXPECT_EQ(u.GetLevel(Base), step.level);
        EXPECT_EQ(u.GetLevel(Id), step.level);
        EXPECT_EQ(Pairs(item->Costs()), step.costs) << step.level;
        // The last row only inspects the maxed item. The refused attempt comes after the loop.
        if (step.level < 3) {
            // Even levels are bought by base id and odd ones by the upgrade's own id, so both
            // routes have to raise the same level.
            EXPECT_TRUE(u.Upgrade(step.level % 2 ? Id : Base).success) << step.level;
        }
    }
    EXPECT_EQ(item->MaxLevel(), 3);
    // Taken before the refused attempt, to show that it saves nothing.
    const int writes = data->writes;
    const auto maxed = item->Upgrade();
    EXPECT_FALSE(maxed.success);
    EXPECT_EQ(maxed.message, "Item has maxed level");
    EXPECT_EQ(data->writes, writes);
    // Asked for by its base id, the upgrade item itself was bought, never the base item.
    EXPECT_EQ(store->GetBalance(Id), 3);
    EXPECT_EQ(store->GetBalance(Base), 0);
    // Levels 0 and 1 used 2 plus 3 pieces, and level 2 used the 5 gold.
    EXPECT_EQ(store->GetBalance("piece_upgrade"), 0);
    EXPECT_EQ(store->GetBalance("gold"), 0);
}

TEST_F(Upgrades, UnknownIdsAnswerZeroAndAreRefused) {
    auto& u = Start({});
    // Level 0 is also the answer for an item not yet upgraded, so it does not tell whether the id
    // exists. Upgrade does, through its message.
    EXPECT_EQ(u.GetLevel("upgrade_nothing"), 0);
    EXPECT_EQ(UpgradeManagerExtensions::GetMaxLevel(u, "upgrade_nothing"), 0);
    EXPECT_EQ(UpgradeManagerExtensions::GetMaxLevel(u, Base), 3);
    EXPECT_EQ(u.Upgrade("upgrade_nothing").message, "Item not exist");
}

TEST_F(Upgrades, ASuccessfulUpgradeTellsItsObserversAfterTheStoreSaved) {
    // Enough for the first level only, so that the second attempt below is refused.
    auto& u = Start({{"piece_upgrade", 2}});
    auto item = u.GetItem(Id);
    std::vector<std::string> heard;
    UpgradeItemObserver observer;
    observer.OnBalanceChanged = [&](std::int32_t balance, std::int32_t) {
        heard.push_back("balance " + std::to_string(balance));
    };
    observer.OnLevelChanged = [&] {
        // The write count is captured inside the callback and shows that the purchase was already
        // saved when the level change is announced.
        heard.push_back("level " + std::to_string(item->Level()) + " writes " + std::to_string(data->writes));
    };
    auto itemHandle = item->AddObserver(observer);
    auto storeHandle = store->AddObserver(Orvane::StoreManagerObserver{
        [&](Orvane::IStoreItem& changed, std::int32_t, std::int32_t) { heard.push_back("store " + changed.Id()); }});
    auto handle = u.AddObserver(UpgradeManagerObserver{
        [&](Orvane::IUpgradeItem& changed) { heard.push_back("upgrades " + changed.BaseId()); }});

    ASSERT_TRUE(u.Upgrade(Base).success);
    // The cost is taken first. The upgrade item's own observer then hears its balance before the
    // store's observers do, and the level change and the manager's observers follow after the
    // save.
    EXPECT_EQ(heard, (std::vector<std::string>{"store piece_upgrade", "balance 1", "store " + std::string(Id),
                                               "level 1 writes 1", "upgrades " + std::string(Base)}));
    // One event for the pieces and one for the upgrade item; the level change adds none.
    EXPECT_EQ(analytics->events.size(), 2u);

    heard.clear();
    // The second level costs 3 pieces and none are left. The refusal gives the currency's display
    // name, and no observer is called.
    const auto failed = u.Upgrade(Base);
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.message, "Not enough Piece");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(item->Level(), 1);
}

TEST_F(Upgrades, ALevelBelowZeroStillPaysTheFirstLevelsPrice) {
    auto& u = Start({{"piece_upgrade", 2}});
    // Lowers the level from outside, since the level is nothing but this balance.
    store->AddBalance(Id, -4);
    auto item = u.GetItem(Base);
    // The level is reported as it is, not raised to zero; only the choice of price treats it as
    // the first level.
    EXPECT_EQ(item->Level(), -4);
    EXPECT_EQ(Pairs(item->Costs()), (Pairs_t{{"piece_upgrade", 2}}));
    EXPECT_TRUE(u.Upgrade(Base).success);
    EXPECT_EQ(store->GetBalance("piece_upgrade"), 0);
    // The upgrade brought the level to -3 and spent both pieces, so the next one cannot be paid.
    EXPECT_EQ(u.Upgrade(Base).message, "Not enough Piece");
}

}  // namespace
