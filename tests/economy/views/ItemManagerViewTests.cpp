/*
 * Tests the list that creates one view per item and passes the views' presses on as callbacks. The
 * fixture registers two view templates, provides fake managers through the service locator and
 * joins two factories, one for a store pack and one for an upgrade. List() puts the factory, items
 * and callbacks in place on an inactive object and then activates it, which builds the views.
 * Tests then click the created buttons and read the `events` log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceLocator.h"
#include "economy/IStoreManager.h"
#include "economy/views/ItemManagerView.h"
#include "economy/views/ItemViewFactories.h"
#include "economy/views/StoreItemViews.h"
#include "economy/views/UpgradeItemView.h"
#include "platform/core/Console.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Button.h"
#include "support/ProcessState.h"

#include "ItemViewFakes.h"

namespace {

using namespace Orvane;
using namespace ItemViewTesting;

// Items by id, nothing else.
class FakeStoreManager final : public IStoreManager, public ObserverManager<StoreManagerObserver> {
public:
    std::vector<std::shared_ptr<FakeStoreItem>> items;
    engine::Task<> Initialize() override { return engine::CompletedTask(); }
    void AddItem(std::shared_ptr<IStoreItem>) override {}
    // Returns the first item with this id, or null when there is none.
    std::shared_ptr<IStoreItem> GetItem(std::string_view id) override {
        for (const auto& item : items) {
            if (item->Id() == id) return item;
        }
        return nullptr;
    }
    ItemBundles GetAllGains(std::string_view) override { return {}; }
    ItemBundles GetAllCosts(std::string_view) override { return {}; }
    PurchaseResult Purchase(std::string_view, std::int32_t) override { return {}; }
    PurchaseResult CanPurchase(std::string_view) override { return {}; }
    std::int32_t GetBalance(std::string_view) override { return 0; }
    void AddBalance(std::string_view, std::int32_t) override {}
};

class FakeUpgradeManager final : public IUpgradeManager, public ObserverManager<UpgradeManagerObserver> {
public:
    std::vector<std::shared_ptr<FakeUpgradeItem>> items;
    engine::Task<> Initialize() override { return engine::CompletedTask(); }
    // Compares the full id. FakeUpgradeItem adds "_upgrade" to its base id, so
    // "upgrade_hp_char_01" finds nothing and "upgrade_hp_char_01_upgrade" does.
    std::shared_ptr<IUpgradeItem> GetItem(std::string_view id) override {
        for (const auto& item : items) {
            if (item->Id() == id) return item;
        }
        return nullptr;
    }
    int GetLevel(std::string_view) override { return 0; }
    PurchaseResult Upgrade(std::string_view) override { return {}; }
};

class ItemManagerViewTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // Registered under the path that the factory below names. Only the button is supplied; the
        // other parts are null, so the view has to work without them.
        engine::Templates::Register("Test/PackView", [](engine::GameObject& root) {
            auto& button = engine::GameObject::Create("Buy", &root.GetTransform()).AddComponent<engine::Button>();
            root.AddComponent<StoreItemPackView>().SetParts({&button, nullptr, nullptr});
        });
        // The same idea with seven parts, where the button is the last.
        engine::Templates::Register("Test/UpgradeView", [](engine::GameObject& root) {
            auto& button = engine::GameObject::Create("Up", &root.GetTransform()).AddComponent<engine::Button>();
            root.AddComponent<UpgradeItemView>().SetParts(
                {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &button});
        });
        auto pack = std::make_shared<FakeStoreItem>("gold_pack_1");
        pack->gains = {std::make_shared<ItemBundle>("gold", 100)};
        // The pack's price goes into `allCosts`, which the fake keeps apart from `costs`.
        pack->allCosts = {std::make_shared<ItemBundle>("gem", 10)};
        store->items = {pack};
        upgrades->items = {std::make_shared<FakeUpgradeItem>("upgrade_hp_char_01", 0, 3)};
        ServiceLocator::Instance().Provide(Type::Of<IStoreManager>(), store);
        ServiceLocator::Instance().Provide(Type::Of<IUpgradeManager>(), upgrades);
        // Icons are found by item id: the pack itself, the currency of its price, and the upgrade
        // under its suffixed id.
        auto icons = Icons({"gold_pack_1", "gem", "upgrade_hp_char_01_upgrade"});
        // The joined factory asks its members in order. Each serves only the items in its own
        // list, so an item in neither list gets no view.
        factory =
            std::make_shared<Internal::ScriptableMultiItemViewFactory>(std::vector<std::shared_ptr<IItemViewFactory>>{
                std::make_shared<Internal::ScriptableStoreItemPackFactory>(
                    std::vector<std::shared_ptr<const IItem>>{pack}, "Test/PackView", icons),
                std::make_shared<Internal::ScriptableUpgradeItemFactory>(
                    std::vector<std::shared_ptr<const IItem>>{upgrades->items[0]}, "Test/UpgradeView", icons)});
    }

    // The object stays inactive until everything is set, because activation starts the build. The
    // current value of `factory` is used, so a test can replace it before calling this.
    ItemManagerView& List(std::vector<std::shared_ptr<const IItem>> items) {
        engine::GameObject& root = engine::GameObject::Create("List");
        root.SetActive(false);
        auto& list = root.AddComponent<ItemManagerView>();
        list.SetFactory(factory);
        list.SetItems(std::move(items));
        // The callbacks go by position: item, buy, two unused ones, and upgrade. Each adds a line
        // to `events`, so both the kind and the order of presses can be compared.
        list.SetEvents({[this](IItem& i) { events.push_back("item " + i.Id()); },
                        [this](IStoreItem& i) { events.push_back("buy " + i.Id()); }, nullptr, nullptr,
                        [this](IUpgradeItem& i) { events.push_back("upgrade " + i.Id()); }});
        root.SetActive(true);
        return list;
    }

    std::shared_ptr<FakeStoreManager> store = std::make_shared<FakeStoreManager>();
    std::shared_ptr<FakeUpgradeManager> upgrades = std::make_shared<FakeUpgradeManager>();
    std::shared_ptr<IItemViewFactory> factory;
    std::vector<std::string> events;
};

TEST_F(ItemManagerViewTest, BuildsAViewPerItemFromTheFirstFactoryThatServesItAndRelaysPresses) {
    auto& list = List({store->items[0], upgrades->items[0]});
    ASSERT_EQ(list.Views().size(), 2u);
    // The casts prove which factory built each view: the views follow the order of the items.
    EXPECT_NE(dynamic_cast<StoreItemPackView*>(list.Views()[0]), nullptr);
    EXPECT_NE(dynamic_cast<UpgradeItemView*>(list.Views()[1]), nullptr);
    EXPECT_EQ(list.Views()[0]->Model(), store->items[0]);

    for (auto* button : list.GetGameObject().GetComponentsInChildren<engine::Button>()) button->Click();
    // One click on the pack is reported twice, first as an item press and then as a purchase. The
    // upgrade button reports only the upgrade.
    EXPECT_EQ(events,
              (std::vector<std::string>{"item gold_pack_1", "buy gold_pack_1", "upgrade upgrade_hp_char_01_upgrade"}));

    // Building again releases the views built before.
    list.Build();
    // The old views leave the scene when a frame runs. Counting before it could still find their
    // buttons, giving four where two are expected.
    engine::FrameLoop::RunFrame(0.1f);
    EXPECT_EQ(list.GetGameObject().GetComponentsInChildren<engine::Button>().size(), 2u);
}

// The unknown item comes first, which shows that the build goes on to the items after it.
TEST_F(ItemManagerViewTest, AnItemTheFactoryCannotBuildIsSkippedWithAnErrorNamingIt) {
    // Must exist before List(), since the error is logged during the build.
    engine::ConsoleCapture console;
    auto stray = std::make_shared<FakeStoreItem>("remove_ads");
    auto& list = List({stray, store->items[0]});
    ASSERT_EQ(list.Views().size(), 1u);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "'remove_ads'"));
    for (auto* button : list.GetGameObject().GetComponentsInChildren<engine::Button>()) button->Click();
    // Both events come from the pack's single button: the item press and the purchase.
    EXPECT_EQ(events.size(), 2u);
}

// Covers the two cases apart: a factory without items, then an item without a factory.
TEST_F(ItemManagerViewTest, WithoutAFactoryOrItemsNothingIsBuilt) {
    EXPECT_TRUE(List({}).Views().empty());
    factory = nullptr;
    EXPECT_TRUE(List({store->items[0]}).Views().empty());
}

}  // namespace
