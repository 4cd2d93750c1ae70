/*
 * Checks the services that keep player progress: levels, hero and bomb skins, boosters and
 * tutorial flags. They share one path: Initialize reads a JSON record from a PreferenceStore
 * through JsonDataManager, and setters change the value in memory and write the record back under
 * its key. The tests compare that stored text exactly, so the names and order of members are part
 * of what they pin down. Damaged text is copied to the key plus ".corrupt" while the service goes
 * on with the valid parts or defaults. Skin managers also ask an inventory about items, which
 * FakeInventory plays here.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/JsonDataManager.h"
#include "core/observers/ObserverManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "economy/IInventoryManager.h"
#include "meta/Constant.h"
#include "meta/DefaultBombSkinManager.h"
#include "meta/DefaultHeroSkinManager.h"
#include "meta/DefaultLevelService.h"
#include "meta/DefaultShopBoosterManager.h"
#include "meta/DefaultTutorialManager.h"
#include "meta/MetaServices.h"
#include "platform/core/Console.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Time.h"
#include "support/ProcessState.h"

namespace {

using namespace App;
namespace Ext = Orvane::ServiceLocatorExtensions;

// A skin item with a gem price.
class FakeItem final : public Orvane::IInventoryItem, public Orvane::ObserverManager<Orvane::StoreItemObserver> {
public:
    FakeItem(std::string id, std::string name, int gems) : _id(std::move(id)), _name(std::move(name)), _gems(gems) {}
    std::string Id() const override { return _id; }
    std::string Name() const override { return _name; }
    std::string Description() const override { return {}; }
    Orvane::ItemBundles Costs() const override { return GetAllCosts(); }
    Orvane::ItemBundles Gains() const override { return {}; }
    std::int32_t Balance() const override { return 0; }
    Orvane::PurchaseResult Purchase() override { return {}; }
    // A skin info's Cost comes from this bundle: the fake inventory builds its items with 100
    // gems, and the tests expect 100.
    Orvane::ItemBundles GetAllCosts() const override { return {std::make_shared<Orvane::ItemBundle>("gem", _gems)}; }
    Orvane::ItemBundles GetAllGains() const override { return {}; }
    std::string Category() const override { return "skin"; }
    // Says false even for owned ids, so ownership in the tests has to come from the inventory or
    // from the saved record.
    bool IsOwned() const override { return false; }
    bool IsEquipped() const override { return false; }
    Orvane::PurchaseResult Equip() override { return {}; }

private:
    std::string _id;
    std::string _name;
    int _gems;
};

// An inventory that owns the ids it is told to and holds every skin item but "skin_hero_5".
class FakeInventory final : public Orvane::IInventoryManager,
                            public Orvane::ObserverManager<Orvane::InventoryManagerObserver> {
public:
    // The transparent comparison lets find take a string_view without building a string.
    std::set<std::string, std::less<>> owned;
    int initializeCalls = 0;

    engine::Task<> Initialize() override {
        ++initializeCalls;
        return engine::CompletedTask();
    }
    std::shared_ptr<Orvane::IInventoryItem> GetItem(std::string_view id) override {
        if (id == "skin_hero_5") {
            return nullptr;
        }
        return std::make_shared<FakeItem>(std::string(id), "Item " + std::string(id), 100);
    }
    std::shared_ptr<Orvane::IInventoryItem> GetEquippedItem(std::string_view) override { return nullptr; }
    bool IsOwned(std::string_view id) override { return owned.find(id) != owned.end(); }
    Orvane::PurchaseResult Equip(std::string_view) override { return {}; }
    Orvane::PurchaseResult Purchase(std::string_view) override { return {}; }
};

class Meta : public testsupport::ProcessTest {
protected:
    template <class T>
    void Ready(engine::Task<T> task) {
        // ASSERT_TRUE returns when the task is still pending, so Result is not asked for too
        // early. Nothing here drives a loop: start-up has to finish within the call that made the
        // task.
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }

    // Has to be declared before data, which is built from it. Members are destroyed in reverse
    // order, so the store also goes after the fixture's data pointer.
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::OpenInMemory();
    std::shared_ptr<Orvane::JsonDataManager> data = std::make_shared<Orvane::JsonDataManager>(*store);
    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
};

// Loads every record the game's services keep and saves it again.
void LoadAndSave(Orvane::IDataManager& data, const std::string& key) {
    // The default passed to Get is the Data of the service that owns the key, so the text is read
    // and written by the same rules as in that service.
    if (key == "level_data") {
        data.Set(key, data.Get(key, DefaultLevelService::Data{}));
    } else if (key == "skin_data") {
        data.Set(key, data.Get(key, DefaultHeroSkinManager::Data{}));
    } else if (key == "skin_bomb_data") {
        data.Set(key, data.Get(key, DefaultBombSkinManager::Data{}));
    } else if (key == "shop_booster") {
        data.Set(key, data.Get(key, DefaultShopBoosterManager::Data{}));
    } else if (key == "tutorial_manager") {
        data.Set(key, data.Get(key, DefaultTutorialManager::Data{}));
    } else {
        // A key without a branch fails the test instead of passing unread. FAIL contains a plain
        // return, so the function has to be void.
        FAIL() << key;
    }
}

TEST_F(Meta, RecordsRoundTripByteForByteAndDamagedOnesKeepWhatIsValid) {
    struct Case {
        const char* key;
        const char* stored;
        const char* saved;  // nullptr: the stored text again
        // Stands for both signs of damage: an error line and a ".corrupt" copy.
        bool logged;
    };
    // In the long booster case "Heart" stays at 4. "Bogus" is no known name, "x" is not a number,
    // 1.5 is not whole and 5000000000 does not fit an int, so those four go. A missing member is a
    // fault as well: {"ownedSkins":[1]} is logged and gains currentCharacterSkin 0, but its list
    // is kept without adding 0.
    const Case cases[] = {
        {"level_data", R"({"currentLevel":3,"currentLevelId":17})", nullptr, false},
        {"skin_data", R"({"currentCharacterSkin":3,"ownedSkins":[0,3,5]})", nullptr, false},
        {"skin_bomb_data", R"({"currentBombSkin":7,"ownedSkins":[0,7]})", nullptr, false},
        {"shop_booster", R"({"boosters":{"Heart":4,"Shield":2}})", nullptr, false},
        {"shop_booster", R"({"boosters":{}})", nullptr, false},
        {"tutorial_manager", R"({"flags":{"FirstMessages":true}})", nullptr, false},
        // Unknown values and names, wrong kinds and missing members.
        {"level_data", R"({"currentLevel":"x","currentLevelId":5})", R"({"currentLevel":0,"currentLevelId":5})", true},
        {"skin_data", R"({"currentCharacterSkin":42,"ownedSkins":[0,2,99,"x"]})",
         R"({"currentCharacterSkin":0,"ownedSkins":[0,2]})", true},
        {"skin_data", R"({"ownedSkins":[1]})", R"({"currentCharacterSkin":0,"ownedSkins":[1]})", true},
        {"skin_bomb_data", R"({"currentBombSkin":3})", R"({"currentBombSkin":3,"ownedSkins":[0]})", true},
        {"skin_bomb_data", R"({"currentBombSkin":-1,"ownedSkins":5})", R"({"currentBombSkin":0,"ownedSkins":[0]})",
         true},
        {"shop_booster", R"({"boosters":{"Heart":4,"Bogus":2,"Shield":"x","Bomb":1.5,"Fire":5000000000}})",
         R"({"boosters":{"Heart":4}})", true},
        {"shop_booster", R"({"boosters":[1]})", R"({"boosters":{}})", true},
        {"tutorial_manager", R"({"flags":{"FirstMessages":1,"Later":true}})", R"({"flags":{}})", true},
        {"tutorial_manager", R"("flags")", R"({"flags":{}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        store->SetString(c.key, c.stored);
        // Opened anew per case, so errors of an earlier case are not counted.
        engine::ConsoleCapture console;
        LoadAndSave(*data, c.key);
        EXPECT_EQ(store->GetString(c.key), c.saved != nullptr ? c.saved : c.stored);
        EXPECT_EQ(console.Count(engine::LogLevel::Error) > 0, c.logged);
        // A damaged text is kept aside whole, and its fault names the record's key.
        const std::string backup = std::string(c.key) + ".corrupt";
        EXPECT_EQ(store->GetString(backup), c.logged ? std::optional<std::string>(c.stored) : std::nullopt);
        if (c.logged) {
            EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "\"" + std::string(c.key) + "\""));
        }
        // Several cases share a key. Without this, a backup left by one could be taken for the
        // backup of the next.
        store->DeleteKey(backup);
    }
}

class MetaCorrupt : public Meta, public ::testing::WithParamInterface<std::string> {};

// Cut short, and nested far deeper than any stack could take if reading recursed.
INSTANTIATE_TEST_SUITE_P(Texts, MetaCorrupt,
                         ::testing::Values(R"({"broken":)", R"({"flags":)" + std::string(100'000, '[') +
                                                                std::string(100'000, ']') + "}"));

TEST_P(MetaCorrupt, CorruptTextsAreSetAsideAndStartUpGoesOn) {
    const char* keys[] = {"level_data", "skin_data", "skin_bomb_data", "shop_booster", "tutorial_manager"};
    for (const char* key : keys) {
        store->SetString(key, GetParam());
    }
    Orvane::ServiceLocator locator;
    Ext::Provide(locator, std::static_pointer_cast<Orvane::IDataManager>(data));
    Ext::Provide(locator, std::static_pointer_cast<Orvane::IInventoryManager>(inventory));
    // The records are read inside CreateAndRegister and Initialize, so the capture has to be open
    // before them.
    engine::ConsoleCapture console;
    Ready(MetaServices::CreateAndRegister(locator));
    auto tutorial = std::make_shared<DefaultTutorialManager>(data);
    Ready(tutorial->Initialize());

    EXPECT_EQ(Ext::Resolve<ILevelService>(locator)->MaxLevel(), 0);
    EXPECT_EQ(Ext::Resolve<IHeroSkinManager>(locator)->CurrentSkin(), CharacterSkin::Zoro);
    EXPECT_EQ(Ext::Resolve<IBombSkinManager>(locator)->CurrentSkin(), BombSkin::Default);
    EXPECT_TRUE(Ext::Resolve<IShopBoosterManager>(locator)->AllBoosters().Empty());
    EXPECT_FALSE(tutorial->IsCompleted(TutorialFlag::FirstMessages));
    for (const char* key : keys) {
        EXPECT_EQ(store->GetString(std::string(key) + ".corrupt"), GetParam()) << key;
    }
    // One error per record: four from the registered services and one from the tutorial manager.
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 5u);
}

TEST_F(Meta, StartUpNeedsTheDataStoreAndTheInventory) {
    Orvane::ServiceLocator locator;
    Ext::Provide(locator, std::static_pointer_cast<Orvane::IDataManager>(data));
    // The inventory was not provided. The fault arrives in the task, not as an exception from the
    // call, and even the level service, which is built from the data store alone, is not left
    // registered.
    auto task = MetaServices::CreateAndRegister(locator);
    ASSERT_TRUE(task.IsFaulted());
    std::shared_ptr<ILevelService> level;
    EXPECT_FALSE(Ext::TryResolve(locator, level));
}

TEST_F(Meta, LevelServiceWritesOnlyChanges) {
    DefaultLevelService levels(data);
    Ready(levels.Initialize());
    EXPECT_EQ(levels.MaxLevel(), 0);
    EXPECT_EQ(levels.CurrentLevelId(), 0);
    // Sets the value it already has, so nothing is written and the key does not come into being.
    levels.SetMaxLevel(0);
    EXPECT_FALSE(store->HasKey("level_data"));

    // A level start raises the start count even when the progress stays.
    levels.SetCurrentLevelId(levels.CurrentLevelId() + 1);
    EXPECT_EQ(store->GetString("level_data"), R"({"currentLevel":0,"currentLevelId":1})");
    // Taking the maximum keeps progress from falling: max(0, 2 + 1) gives 3. The start count of 1
    // is written along with it, since both numbers share one record.
    levels.SetMaxLevel(std::max(levels.MaxLevel(), 2 + 1));
    EXPECT_EQ(store->GetString("level_data"), R"({"currentLevel":3,"currentLevelId":1})");

    // A second service over the same data sees the saved 3, which shows that the value is loaded
    // and not just held in memory.
    DefaultLevelService again(data);
    Ready(again.Initialize());
    EXPECT_EQ(again.MaxLevel(), 3);
    EXPECT_EQ(Constant::MAX_TIME_SHOW_LEVEL_FAILED_DIALOG, 3);
    EXPECT_EQ(Constant::PLAY_COST, 0);
}

TEST_F(Meta, ShopBoostersUseAndCountRules) {
    DefaultShopBoosterManager boosters(data);
    Ready(boosters.Initialize());
    std::vector<BoosterType> events;
    std::vector<int> seen;
    std::vector<std::string> savedDuringEvent;
    // The handle keeps the subscription alive. The callback reads the count and the stored text at
    // the moment of the event, to show which of the two changes first.
    auto handle = boosters.AddObserver(ShopBoosterObserver{[&](BoosterType type) {
        events.push_back(type);
        seen.push_back(boosters.CountBooster(type));
        savedDuringEvent.push_back(store->GetString("shop_booster").value_or("none"));
    }});

    boosters.UseBooster(BoosterType::Shield, 5);  // never bought: nothing at all
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(store->HasKey("shop_booster"));
    EXPECT_EQ(boosters.CountBooster(BoosterType::Shield), 0);

    // Taken before the first purchase and read after it: the reference follows later changes, it
    // is no snapshot.
    const auto& live = boosters.AllBoosters();
    boosters.BuyBooster(BoosterType::Bomb, 2);
    boosters.BuyBooster(BoosterType::Bomb, 2);
    EXPECT_EQ(store->GetString("shop_booster"), R"({"boosters":{"Bomb":4}})");
    EXPECT_EQ(live.At(BoosterType::Bomb), 4);
    EXPECT_EQ(seen, (std::vector<int>{2, 4}));
    // Observers already see the new count, before it is saved.
    EXPECT_EQ(savedDuringEvent, (std::vector<std::string>{"none", R"({"boosters":{"Bomb":2}})"}));

    boosters.BuyBooster(BoosterType::Heart, 3);
    // Using more than is there stops at zero: 3 - 5 gives 0, not -2. The entry stays in the record
    // with a count of 0.
    boosters.UseBooster(BoosterType::Heart, 5);
    EXPECT_EQ(boosters.CountBooster(BoosterType::Heart), 0);
    EXPECT_EQ(store->GetString("shop_booster"), R"({"boosters":{"Bomb":4,"Heart":0}})");
    EXPECT_EQ(events.size(), 4u);

    // Extreme amounts saturate instead of wrapping.
    boosters.BuyBooster(BoosterType::Fire, INT_MAX);
    boosters.BuyBooster(BoosterType::Fire, 1);
    EXPECT_EQ(boosters.CountBooster(BoosterType::Fire), INT_MAX);
    // Using a negative amount adds. 4 - INT_MIN is 2147483652, past the largest int, so the count
    // stops at INT_MAX.
    boosters.UseBooster(BoosterType::Bomb, INT_MIN);
    EXPECT_EQ(boosters.CountBooster(BoosterType::Bomb), INT_MAX);
    // The stop at zero belongs to using, not to buying: -2 bought from nothing leaves -2.
    boosters.BuyBooster(BoosterType::Skate, -2);
    EXPECT_EQ(boosters.CountBooster(BoosterType::Skate), -2);

    // Dropping the handle ends the subscription. Eight events came before: two Bomb purchases, two
    // for Heart, two for Fire, one Bomb use and one for Skate. The purchase below adds none.
    handle.reset();
    boosters.BuyBooster(BoosterType::Bomb, 1);
    EXPECT_EQ(events.size(), 8u);
}

TEST_F(Meta, TutorialFlagsSaveEveryTime) {
    DefaultTutorialManager tutorial(data);
    Ready(tutorial.Initialize());
    EXPECT_FALSE(tutorial.IsCompleted(TutorialFlag::FirstMessages));
    tutorial.Completed(TutorialFlag::FirstMessages);
    EXPECT_EQ(store->GetString("tutorial_manager"), R"({"flags":{"FirstMessages":true}})");
    // Removing the key makes the second write visible. Completing a flag that is already set saves
    // again, unlike the level service, which skips unchanged values.
    store->DeleteKey("tutorial_manager");
    tutorial.Completed(TutorialFlag::FirstMessages);
    EXPECT_TRUE(store->HasKey("tutorial_manager"));
}

TEST_F(Meta, SkinSelectionAndOwnership) {
    auto heroes = std::make_shared<DefaultHeroSkinManager>(data, inventory);
    auto bombs = std::make_shared<DefaultBombSkinManager>(data, inventory);
    Ready(heroes->Initialize());
    // A repeated Initialize must not start the inventory again: two calls here and one for bombs
    // give a count of 2, one per manager.
    Ready(heroes->Initialize());
    Ready(bombs->Initialize());
    EXPECT_EQ(inventory->initializeCalls, 2) << "memoised";

    // Item ids do not follow the enum values. "skin_hero_2" is Helmer's item, while Serena is
    // stored as 2; "skin_bomb_5" is Frog's, which is stored as 7.
    inventory->owned = {"skin_hero_2", "skin_bomb_5"};
    struct Owned {
        CharacterSkin skin;
        bool owned;
    };
    // Zoro is owned through the default record, whose list holds 0; Helmer is owned through the
    // inventory.
    for (const Owned& c : {Owned{CharacterSkin::Zoro, true}, Owned{CharacterSkin::Helmer, true},
                           Owned{CharacterSkin::Serena, false}, Owned{CharacterSkin::Artemis, false}}) {
        EXPECT_EQ(heroes->IsOwned(c.skin), c.owned) << ToString(c.skin);
    }
    EXPECT_TRUE(bombs->IsOwned(BombSkin::Frog));
    EXPECT_FALSE(bombs->IsOwned(BombSkin::Duck));
    EXPECT_TRUE(heroes->GetInfo(CharacterSkin::Zoro)->IsSelected());
    EXPECT_TRUE(bombs->GetInfo(BombSkin::Default)->IsSelected());

    heroes->SetCurrentSkin(CharacterSkin::Zoro);
    heroes->SetOwned(CharacterSkin::Zoro, true);
    EXPECT_FALSE(store->HasKey("skin_data"));

    // Owned through the inventory only: removing finds nothing, still saves, and stays owned.
    heroes->SetOwned(CharacterSkin::Helmer, false);
    EXPECT_EQ(store->GetString("skin_data"), R"({"currentCharacterSkin":0,"ownedSkins":[0]})");
    EXPECT_TRUE(heroes->IsOwned(CharacterSkin::Helmer));

    // This info is fetched before the changes and still reports them afterwards, so infos show
    // live state. Its SetIsOwned reaches the manager's record, where the list becomes [0,2].
    auto serena = heroes->GetInfo(CharacterSkin::Serena);
    serena->SetIsOwned(true);
    heroes->SetCurrentSkin(CharacterSkin::Serena);
    EXPECT_TRUE(serena->IsOwned());
    EXPECT_TRUE(serena->IsSelected());
    EXPECT_EQ(store->GetString("skin_data"), R"({"currentCharacterSkin":2,"ownedSkins":[0,2]})");
    // Even the starting skin can be taken off the list, leaving [2].
    heroes->SetOwned(CharacterSkin::Zoro, false);
    EXPECT_EQ(store->GetString("skin_data"), R"({"currentCharacterSkin":2,"ownedSkins":[2]})");

    // Selecting does not grant: Frog becomes current while ownedSkins stays [0].
    bombs->SetCurrentSkin(BombSkin::Frog);
    EXPECT_EQ(store->GetString("skin_bomb_data"), R"({"currentBombSkin":7,"ownedSkins":[0]})");

    auto again = std::make_shared<DefaultHeroSkinManager>(data, inventory);
    Ready(again->Initialize());
    EXPECT_EQ(again->CurrentSkin(), CharacterSkin::Serena);

    EXPECT_EQ(heroes->AllSkins().size(), 7u);
    EXPECT_EQ(bombs->AllSkins(),
              (std::vector<BombSkin>{BombSkin::Default, BombSkin::Skull, BombSkin::Purple, BombSkin::Duck,
                                     BombSkin::Pig, BombSkin::Frog, BombSkin::Blue, BombSkin::Prismel}));
}

TEST_F(Meta, SkinInfosDescribeItemsAndBonuses) {
    auto heroes = std::make_shared<DefaultHeroSkinManager>(data, inventory);
    auto bombs = std::make_shared<DefaultBombSkinManager>(data, inventory);
    Ready(heroes->Initialize());
    Ready(bombs->Initialize());

    // Name and price come from the inventory item. The rewards do not, since the fake items carry
    // none.
    auto artemis = heroes->GetInfo(CharacterSkin::Artemis);
    EXPECT_EQ(artemis->Id(), "skin_hero_6");
    EXPECT_EQ(artemis->Name(), "Item skin_hero_6");
    EXPECT_EQ(artemis->Cost(), 100);
    EXPECT_EQ(artemis->RewardReviveTime(), 1);
    EXPECT_FLOAT_EQ(artemis->RewardCoinPercent(), 25.0f);
    ASSERT_TRUE(artemis->RewardBoosters().has_value());
    EXPECT_EQ(*artemis->RewardBoosters(), (OrderedMap<BoosterType, int>{{BoosterType::Shield, 1}}));
    EXPECT_FALSE(heroes->GetInfo(CharacterSkin::Zoro)->RewardBoosters().has_value());
    EXPECT_EQ(bombs->GetInfo(BombSkin::Duck)->Id(), "skin_bomb_4");

    // A skin whose item the inventory lacks still names itself; only its price is unknown.
    auto oriana = heroes->GetInfo(CharacterSkin::Oriana);
    EXPECT_EQ(oriana->Id(), "skin_hero_5");
    EXPECT_EQ(oriana->Name(), "Oriana");
    EXPECT_THROW((void)oriana->Cost(), std::exception);

    // There are seven hero skins and 7 is outside them. The setters refuse it without touching the
    // record, as the missing key at the end confirms.
    const auto outside = static_cast<CharacterSkin>(7);
    EXPECT_THROW((void)heroes->GetInfo(outside), std::out_of_range);
    EXPECT_THROW((void)heroes->IsOwned(outside), std::out_of_range);
    EXPECT_THROW(heroes->SetOwned(outside, true), std::out_of_range);
    EXPECT_THROW(heroes->SetCurrentSkin(outside), std::out_of_range);
    EXPECT_THROW((void)bombs->GetInfo(static_cast<BombSkin>(-1)), std::out_of_range);
    EXPECT_FALSE(store->HasKey("skin_data"));
}

TEST(SkinTable, ShippedTableMatchesTheBuiltInOneAndFaultyEntriesKeepTheirs) {
    engine::ConsoleCapture console;
    EXPECT_TRUE(
        SkinHelper::LoadSkinConfigs(std::filesystem::path(TANKS_ASSET_DIR) / "config" / "meta" / "hero_skins.json"));
    EXPECT_TRUE(SkinHelper::SkinConfigs() == SkinHelper::DefaultSkinConfigs());
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 0u);

    // The process id keeps test processes that run at once from sharing the file.
    const auto path = std::filesystem::temp_directory_path() / ("meta-skins-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"skins": [
        {"skin": "Zoro", "rewardCoinPercent": 3, "rewardBoosters": {"Heart": 2}, "rewardReviveTime": 2},
        {"skin": "Artemis", "rewardBoosters": {"Nothing": 1}},
        {"skin": "Nobody"}]})";
    // The load reports failure yet still applies the sound entry. Zoro takes the new values,
    // Artemis keeps the built-in row because "Nothing" is no booster, and "Nobody" matches no
    // skin: two faulty entries, two errors.
    EXPECT_FALSE(SkinHelper::LoadSkinConfigs(path));
    const auto table = SkinHelper::SkinConfigs();
    EXPECT_EQ(table.At(CharacterSkin::Zoro),
              (SkinConfig{3.0f, OrderedMap<BoosterType, int>{{BoosterType::Heart, 2}}, 2}));
    EXPECT_EQ(table.At(CharacterSkin::Artemis), SkinHelper::DefaultSkinConfigs().At(CharacterSkin::Artemis));
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 2u);
    EXPECT_FALSE(SkinHelper::LoadSkinConfigs(path.string() + ".missing"));
    std::filesystem::remove(path);
    // The table is static and outlives this test; without the reset, later tests in the process
    // would see Zoro with the values loaded above.
    SkinHelper::ResetSkinConfigs();
}

}  // namespace
