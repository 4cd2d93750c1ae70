/*
 * Loads the economy's JSON configuration as the game does and checks what comes out of it. One
 * group of tests reads the shipped assets and compares the store, inventory and upgrade catalogues
 * with each other and with the gain tables. Another writes a faulty catalogue under a temporary
 * root, and a third starts the services twice over one data store to see that saved state comes
 * back. The root given to RegisterEconomyConfigTypes is shared state, so a test that changes it
 * relies on the fixture to set it back. The last test builds icon lookups in code and needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "core/config/ConfigAssetDatabase.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorConfig.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "core/services/ServiceStartup.h"
#include "economy/EconomyConfigTypes.h"
#include "economy/IInventoryManager.h"
#include "economy/IUpgradeManager.h"
#include "economy/InventoryManagerConfigs.h"
#include "economy/ItemIconConfigs.h"
#include "economy/ScriptableStoreManagerConfig.h"
#include "economy/StoreManagerExtensions.h"
#include "economy/UpgradeManagerConfigs.h"
#include "platform/core/Console.h"
#include "platform/core/Json.h"
#include "support/ProcessState.h"
#include "support/TempPath.h"

namespace {

using namespace EconomyTest;
using namespace Orvane;
using Internal::ScriptableInventoryManagerConfigImpl;
using Internal::ScriptableStoreManagerConfig;
using Internal::ScriptableUpgradeManagerConfig;

// TANKS_ASSET_DIR comes from the build, so these tests read the real shipped assets and an edit to
// those files can fail them without a code change.
const std::filesystem::path ShippedFolder = std::filesystem::path(TANKS_ASSET_DIR) / "config" / "economy";

// Every store and inventory item id that the game's screens, dialogs and services name.
const std::vector<std::string> NamedIds = {"gold",
                                           "gem",
                                           "piece_upgrade",
                                           "remove_ads",
                                           "levelcompleted_reward",
                                           "ad_complete_bonus",
                                           "ad_level_fail",
                                           "gold_revive",
                                           "ad_revive",
                                           "ad_gold_not_enough",
                                           "ad_gem_not_enough",
                                           "ad_gold_menu",
                                           "gold_pack_1",
                                           "gold_pack_2",
                                           "gold_pack_3",
                                           "gold_pack_4",
                                           "gold_pack_5",
                                           "ad_gold_shop",
                                           "ad_gem_shop",
                                           "cup",
                                           "cup_exchange",
                                           "levelpvpcompleted_reward",
                                           "ad_gold_level_fail_pvp",
                                           "skin_hero_0",
                                           "skin_hero_1",
                                           "skin_hero_2",
                                           "skin_hero_3",
                                           "skin_hero_4",
                                           "skin_hero_5",
                                           "skin_hero_6",
                                           "skin_bomb_0",
                                           "skin_bomb_1",
                                           "skin_bomb_2",
                                           "skin_bomb_3",
                                           "skin_bomb_4",
                                           "skin_bomb_5",
                                           "skin_bomb_6",
                                           "skin_bomb_7"};
// Compared as a whole set with the shipped upgrades, so a new upgrade must be added here as well.
// NamedIds is looser: each of its ids must exist, but the catalogue may hold more.
const std::vector<std::string> UpgradeBaseIds = {"upgrade_damage_char_01", "upgrade_hp_char_01",
                                                 "upgrade_speed_char_01"};

// The data store and analytics of a start-up, as configurations.
class TestDataConfig final : public ScriptableServiceConfig {
public:
    // The caller keeps a share of the data store. That lets two start-ups in one test work on the
    // same saved records.
    explicit TestDataConfig(std::shared_ptr<IDataManager> data) : _data(std::move(data)) {}
    [[nodiscard]] const Type& Service() const override { return Type::Of<IDataManager>(); }
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>&) const override {
        // The callback reports completion at once and does not call the data manager's own
        // Initialize; the object handed in has to be usable already.
        return std::make_shared<ServiceInitializer>(_data, [] { return engine::CompletedTask(); });
    }

private:
    std::shared_ptr<IDataManager> _data;
};

// Unlike TestDataConfig, this makes a new fake for each initializer and keeps no pointer to it, so
// a test cannot look at the recorded events through the configuration.
class TestAnalyticsConfig final : public ScriptableServiceConfig {
public:
    [[nodiscard]] const Type& Service() const override { return Type::Of<IAnalyticsManager>(); }
    [[nodiscard]] std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>&) const override {
        auto analytics = std::make_shared<FakeAnalyticsManager>();
        return std::make_shared<ServiceInitializer>(analytics, [] { return engine::CompletedTask(); });
    }
};

// Gives each test its own temporary root and brackets it with registrations of the shipped root. A
// test may register its own root in between, as the fault test does, and TearDown undoes that for
// the tests that follow.
class EconomyAssets : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        RegisterEconomyConfigTypes(TANKS_ASSET_DIR);
    }
    void TearDown() override {
        // Tests that write nothing leave root uncreated; remove_all treats a missing path as
        // nothing to remove and does not fail.
        std::filesystem::remove_all(root);
        RegisterEconomyConfigTypes(TANKS_ASSET_DIR);
        ProcessTest::TearDown();
    }
    // Writes an asset of the economy folder under root.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the asset is complete on disk before a following Load reads it.
        std::ofstream(folder / (name + ".json")) << text;
    }

    std::filesystem::path root = testsupport::UniqueTempPath("economy-assets");
    // Built from root, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path folder = root / "config" / "economy";
};

TEST_F(EconomyAssets, ShippedCatalogueHoldsEveryNamedItemWithoutFaults) {
    // Opened before the first Load, because the error count below has to cover the messages of all
    // three loads.
    engine::ConsoleCapture console;
    ConfigAssetDatabase database(ShippedFolder);
    auto store = database.Load<ScriptableStoreManagerConfig>("store_manager");
    auto inventory = database.Load<ScriptableInventoryManagerConfigImpl>("inventory_manager");
    auto upgrades = database.Load<ScriptableUpgradeManagerConfig>("upgrade_manager");
    ASSERT_TRUE(store && inventory && upgrades);
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 0u) << (console.Lines().empty() ? "" : console.Lines()[0].text);

    // Collects the ids of all three catalogues. The reference checks have to wait until it is
    // full, since a store item may name an inventory or upgrade item as its cost or gain.
    std::set<std::string> ids;
    for (const auto& item : store->Items()) {
        ids.insert(item->Id());
        for (const auto& bundles : {item->Costs(), item->Gains()}) {
            for (const auto& bundle : bundles) {
                // Id() throws when the bundle's item could not be found, so a call that returns
                // shows that the reference was resolved.
                EXPECT_NO_THROW((void)bundle->Id()) << item->Id();
            }
        }
    }
    for (const auto& item : inventory->Items()) {
        ids.insert(item->Id());
        // A fatal check, because the next line reads the first cost. Each inventory item has one
        // price, and it is in gems.
        ASSERT_EQ(item->Costs().size(), 1u) << item->Id();
        EXPECT_EQ(item->Costs()[0]->Id(), "gem") << item->Id();
    }
    for (const auto& item : upgrades->Items()) {
        ids.insert(item->Id());
    }
    for (const auto& id : NamedIds) {
        EXPECT_TRUE(ids.contains(id)) << id;
    }
    // Every cost and gain names an item that one of the three services puts in the store, so no
    // expansion meets an unknown id.
    auto checkBundles = [&ids](const std::string& owner, const ItemBundles& bundles) {
        for (const auto& bundle : bundles) {
            EXPECT_TRUE(ids.contains(bundle->Id())) << owner << " names " << bundle->Id();
        }
    };
    for (const auto& item : store->Items()) {
        checkBundles(item->Id(), item->Costs());
        checkBundles(item->Id(), item->Gains());
    }
    for (const auto& item : inventory->Items()) {
        checkBundles(item->Id(), item->Costs());
    }
    for (const auto& item : upgrades->Items()) {
        checkBundles(item->Id(), item->Costs());
    }
    checkBundles("default balances", store->DefaultBalances());
    EXPECT_EQ(store->DataKey(), "store_manager");
    // Compares the addresses of the Type objects and their order, so analytics has to be listed
    // before the data manager.
    EXPECT_EQ(store->DependentServices(),
              (std::vector<const Type*>{&Type::Of<IAnalyticsManager>(), &Type::Of<IDataManager>()}));

    // Gain tables hold one entry per level from 0 to the maximum.
    std::ifstream gainsFile(ShippedFolder / "upgrade_gains.json");
    const auto gains = engine::Json::parse(gainsFile);
    std::set<std::string> baseIds;
    for (const auto& item : upgrades->Items()) {
        baseIds.insert(item->BaseId());
        EXPECT_EQ(item->Id(), item->BaseId() + "_upgrade");
        // Stops the test before the lookups below use a key that the file does not hold.
        ASSERT_TRUE(gains.contains(item->BaseId())) << item->BaseId();
        // Costs has one entry for each step up, while gains also counts level 0. An upgrade with
        // three costs has the levels 0 to 3 and so needs four gains.
        EXPECT_EQ(gains[item->BaseId()].size(), item->Costs().size() + 1) << item->BaseId();
        EXPECT_EQ(gains[item->BaseId()][0], 0) << "level 0 is the hero without upgrades";
    }
    // Equality works both ways: a missing upgrade fails, and so does one that UpgradeBaseIds does
    // not list. It also ensures that the tuning loop below has a table for each upgrade, since an
    // item without a match there would be passed over silently.
    EXPECT_EQ(baseIds, std::set<std::string>(UpgradeBaseIds.begin(), UpgradeBaseIds.end()));

    // The gameplay tuning's tables, which the level host reads, fit the same levels: a shorter one
    // would drop the bonus of the top levels.
    std::ifstream tuningFile(std::filesystem::path(TANKS_ASSET_DIR) / "config" / "gameplay" / "tuning.json");
    ASSERT_TRUE(tuningFile.good());
    const auto tuning = engine::Json::parse(tuningFile);
    // Pairs each upgrade's base id with the name of its table in the tuning file, which uses its
    // own naming.
    const std::pair<const char*, const char*> tables[] = {{"upgrade_hp_char_01", "upgradeHpGains"},
                                                          {"upgrade_damage_char_01", "upgradeAttackGains"},
                                                          {"upgrade_speed_char_01", "upgradeMoveSpeedGains"}};
    for (const auto& item : upgrades->Items()) {
        for (const auto& [baseId, table] : tables) {
            if (item->BaseId() == baseId) {
                ASSERT_TRUE(tuning.contains(table)) << table;
                EXPECT_EQ(tuning[table].size(), item->Costs().size() + 1) << table;
                // Compares the arrays element by element, so the same numbers have to be changed
                // in both files together.
                EXPECT_EQ(tuning[table], gains[baseId]) << table;
            }
        }
    }
}

// Each fault must be logged, yet loading goes on and yields a usable store configuration. What
// happens to a bad reference depends on its place: a bad name in _items or in the default balances
// is dropped, while a bad cost stays and throws when its id is read.
TEST_F(EconomyAssets, CatalogueFaultsAreReportedWithTheirFileAndId) {
    // Holds three faults: 'pack' costs the unknown 'gems', 'gold' appears twice, and the upgrade
    // item names a base item that does not exist. 'bare' is valid and serves the last part of the
    // test.
    Write("items", R"({"type": "ItemCatalogue", "_items": [
        {"type": "ScriptableStoreItemConfigImpl", "_id": "gold", "_name": "Gold"},
        {"type": "ScriptableStoreItemConfigImpl", "_id": "pack", "_costs": [{"_item": "gems", "_amount": 5}]},
        {"type": "ScriptableStoreItemConfigImpl", "_id": "gold"},
        {"type": "ScriptableUpgradeItemConfigImpl", "_item": "nothing_to_upgrade"},
        {"type": "ScriptableStoreItemConfigImpl", "_id": "bare"}
    ]})");
    Write("store_manager", R"({"type": "ScriptableStoreManagerConfig", "_items": ["gold", "pack", "skin_hero_9"],
        "_defaultBalances": [{"_item": "golden", "_amount": 3}, {"_item": "gold", "_amount": 4}]})");
    // Has to come before the Load, as the catalogue that the ids are looked up in is the
    // items.json under the registered root.
    RegisterEconomyConfigTypes(root);
    engine::ConsoleCapture console;
    ConfigAssetDatabase database(folder);
    auto store = database.Load<ScriptableStoreManagerConfig>("store_manager");
    ASSERT_NE(store, nullptr);
    const std::string file = (folder / "items.json").string();
    for (const char* fragment : {"item 'pack' cost 0 names the missing item 'gems'", "the item id 'gold' is used twice",
                                 "names the missing base item 'nothing_to_upgrade'",
                                 "store configuration _items names the missing item 'skin_hero_9'",
                                 "store configuration default balance 0 names the missing item 'golden'"}) {
        EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Item catalogue " + file + ": ")) << fragment;
        EXPECT_TRUE(console.Contains(engine::LogLevel::Error, fragment)) << fragment;
    }
    // Three names were listed and 'skin_hero_9' is unknown, which leaves 'gold' and 'pack' in
    // their listed order. The check is fatal because index 1 is read below.
    ASSERT_EQ(store->Items().size(), 2u);
    // The entry for 'golden' is dropped and the valid one after it survives with its amount of 4.
    EXPECT_EQ(Pairs(store->DefaultBalances()), (std::vector<std::pair<std::string, std::int32_t>>{{"gold", 4}}));
    EXPECT_THROW((void)store->Items()[1]->Costs()[0]->Id(), Exception);  // still fails where it is read
    // An item without cost or gain arrays is free and gains only itself.
    Write("other", R"({"type": "ScriptableStoreManagerConfig", "_items": ["bare"]})");
    // The file was written after the database was created, so an asset is looked up when it is
    // loaded and not when the database is built.
    auto bare = database.Load<ScriptableStoreManagerConfig>("other");
    ASSERT_EQ(bare->Items().size(), 1u);
    EXPECT_TRUE(bare->Items()[0]->Costs().empty() && bare->Items()[0]->Gains().empty());
    EXPECT_EQ(bare->Items()[0]->Name(), "");
    // This asset is called "other" and sets no data key, so the key is a fixed default and does
    // not follow the asset's name.
    EXPECT_EQ(bare->DataKey(), "store_manager");
}

// Starts the economy services of the shipped start-up configuration over data, as the game's
// start-up does, and answers the locator.
class ListConfig final : public IServiceLocatorConfig {
public:
    // Filled by StartEconomy with the two test services first, followed by the economy entries in
    // the order in which the shipped file lists them.
    std::vector<std::shared_ptr<IServiceConfig>> configs;
    [[nodiscard]] std::vector<std::shared_ptr<IServiceConfig>> Configs() const override { return configs; }
};

// Takes the three economy entries out of the shipped "services" asset, puts the test data store
// and analytics before them and runs the start-up to its end. Its checks are EXPECT and not
// ASSERT, because ASSERT can be used only in a function that returns void. The locator is
// therefore returned after a failure too, and the caller has to check what it resolves.
std::unique_ptr<ServiceLocator> StartEconomy(const std::shared_ptr<IDataManager>& data) {
    engine::ConsoleCapture unknownTags;  // other subsystems' tags are not registered in this program
    ConfigAssetDatabase database(std::filesystem::path(TANKS_ASSET_DIR) / "config");
    auto services = database.Load<ScriptableServiceLocatorConfig>("services");
    EXPECT_NE(services, nullptr);
    ListConfig config;
    config.configs = {std::make_shared<TestDataConfig>(data), std::make_shared<TestAnalyticsConfig>()};
    // A failed load has been reported above; the empty list then lets the function carry on
    // without reading a null pointer.
    for (const auto& entry : services ? services->Configs() : std::vector<std::shared_ptr<IServiceConfig>>{}) {
        const Type& service = entry->Service();
        if (service == Type::Of<IStoreManager>() || service == Type::Of<IInventoryManager>() ||
            service == Type::Of<IUpgradeManager>()) {
            config.configs.push_back(entry);
        }
    }
    // Two test services plus store, inventory and upgrades. A shipped entry that is missing or
    // listed twice shows up here.
    EXPECT_EQ(config.configs.size(), 5u);
    auto locator = std::make_unique<ServiceLocator>();
    auto task = ServiceLocatorExtensions::ProvideWith(*locator, config);
    EXPECT_TRUE(Finish(task));
    if (task.IsFaulted()) {
        try {
            // Result() rethrows what stopped the start-up, so the failure carries the error's own
            // text and not just the fact that the task faulted.
            task.Result();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
    return locator;
}

TEST_F(EconomyAssets, StartUpBuildsTheServicesAndASecondStartReadsBackWhatWasSaved) {
    // Lives outside the block below, so the saved records outlast the first locator and its
    // services. The second start can know of the changes only through this object.
    auto data = std::make_shared<CountingDataManager>();
    {
        engine::ConsoleCapture console;
        auto locator = StartEconomy(data);
        auto store = ServiceLocatorExtensions::Resolve<IStoreManager>(*locator);
        auto inventory = ServiceLocatorExtensions::Resolve<IInventoryManager>(*locator);
        auto upgrades = ServiceLocatorExtensions::Resolve<IUpgradeManager>(*locator);
        ASSERT_TRUE(store && inventory && upgrades);
        EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "Initialize Orvane.StoreManager: "));
        EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "Initialize Orvane.UpgradeManager: "));
        for (const auto& line : console.Lines()) {
            // Only the tags of subsystems this program does not link may be unknown.
            if (line.level == engine::LogLevel::Error) {
                // The full services file also names types that are not registered here, and each
                // of those may log an error. An error with other wording fails the test.
                EXPECT_NE(line.text.find("has the unknown type"), std::string::npos) << line.text;
            }
        }

        // With no saved record yet, the balances and the equipped skin come from the shipped
        // defaults.
        EXPECT_EQ(store->GetBalance("gold"), 500);
        EXPECT_EQ(inventory->GetEquippedItem("skin_hero")->Id(), "skin_hero_0");
        // The amounts are chosen so that the purchase and the upgrade below can be paid: together
        // they use 50 of the 60 gems and all 3 pieces, which leaves the 10 and 0 expected after
        // the second start.
        StoreManagerExtensions::SetBalance(*store, "gem", 60);
        StoreManagerExtensions::SetBalance(*store, "piece_upgrade", 3);
        // Must come before Equip, which refuses an item that is not owned.
        ASSERT_TRUE(inventory->Purchase("skin_hero_1").success);
        ASSERT_TRUE(inventory->Equip("skin_hero_1").success);
        ASSERT_TRUE(upgrades->Upgrade("upgrade_damage_char_01").success);
        // Works out to 68000 gold, the sum of 65000 and six times 500.
        EXPECT_EQ(StoreManagerExtensions::GetGain(*store, "gold_pack_5", "gold"), 65000 + 6 * 500);
    }
    auto locator = StartEconomy(data);
    auto store = ServiceLocatorExtensions::Resolve<IStoreManager>(*locator);
    auto inventory = ServiceLocatorExtensions::Resolve<IInventoryManager>(*locator);
    auto upgrades = ServiceLocatorExtensions::Resolve<IUpgradeManager>(*locator);
    // Were the defaults applied over the saved record, the balances, the equipped skin and the
    // level would not match the first run.
    EXPECT_EQ(store->GetBalance("gem"), 10);
    EXPECT_EQ(store->GetBalance("piece_upgrade"), 0);
    EXPECT_TRUE(inventory->IsOwned("skin_hero_1"));
    EXPECT_EQ(inventory->GetEquippedItem("skin_hero")->Id(), "skin_hero_1");
    EXPECT_EQ(upgrades->GetLevel("upgrade_damage_char_01"), 1);
}

}  // namespace

namespace {

// Two rules decide which icon is found: within one lookup the earlier entry wins, and across
// lookups the earlier lookup wins.
TEST(ItemIcons, MultiLookupAnswersTheFirstLookupThatKnowsTheId) {
    using Orvane::Internal::ScriptableItemIconConfigImpl;
    // Serves as an argument for FromJson; the items are built from JSON in memory and the test
    // writes no asset to this folder.
    Orvane::ConfigAssetDatabase database(std::filesystem::temp_directory_path());
    auto item = [&database](const char* id) {
        return std::dynamic_pointer_cast<const Orvane::ScriptableItem>(
            Orvane::Internal::ScriptableItemImpl::FromJson(engine::Json{{"_id", id}}, database));
    };
    auto sprite = [](const char* name) {
        engine::Sprite result;
        result.name = name;
        return result;
    };
    // 'gold' stands twice here and once more in the second lookup, so each wrong order of search
    // would give a sprite with a different name.
    auto first = std::make_shared<ScriptableItemIconConfigImpl>(std::vector<ScriptableItemIconConfigImpl::Entry>{
        {item("gold"), sprite("gold_first")}, {item("gold"), sprite("gold_again")}});
    auto second = std::make_shared<ScriptableItemIconConfigImpl>(std::vector<ScriptableItemIconConfigImpl::Entry>{
        {item("gem"), sprite("gem_second")}, {item("gold"), sprite("gold_second")}});
    const Orvane::Internal::ScriptableMultiItemIconConfig multi({first, second});
    const struct {
        const char* id;
        // A null sprite marks an id that neither lookup knows, for which FindIcon must answer
        // null.
        const char* sprite;
    } cases[] = {{"gold", "gold_first"}, {"gem", "gem_second"}, {"cup", nullptr}};
    for (const auto& c : cases) {
        const engine::Sprite* found = multi.FindIcon(c.id);
        // Turns null into the text "none" on both sides, so a missing icon is compared and printed
        // like a name and no null pointer is read.
        EXPECT_EQ(found ? found->name : std::string("none"), c.sprite ? c.sprite : "none") << c.id;
    }
}

}  // namespace
