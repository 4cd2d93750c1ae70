/*
 * Tests the single item views by what they show and report. Each test builds the parts under an
 * inactive root, hands them to the view, activates the root and sets a model, then changes the
 * fake item and checks texts, layers and buttons. The inventory and upgrade cards report presses
 * to a registered observer. The pack and ad views also need an icon configuration, and the balance
 * counter needs frames to run its animation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemViewFakes.h"
#include "economy/IInventoryManager.h"
#include "economy/IUpgradeManager.h"
#include "economy/views/InventoryItemView.h"
#include "economy/views/ItemViewConfig.h"
#include "economy/views/StoreItemBalanceView.h"
#include "economy/views/StoreItemViews.h"
#include "economy/views/UpgradeItemView.h"
#include "platform/anim/Tweens.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"
#include "support/ProcessState.h"

namespace {

using namespace Orvane;
using namespace ItemViewTesting;

class ItemViewsTest : public testsupport::ProcessTest {
protected:
    // An inactive object, so that parts can be set before the view is created.
    engine::GameObject& Root(const char* name) {
        engine::GameObject& root = engine::GameObject::Create(name);
        root.SetActive(false);
        return root;
    }
    // Adds a child with one component and returns that component. The child takes part in the
    // scene only once the root is activated.
    template <class T>
    T& Part(engine::GameObject& root, const char* name) {
        return engine::GameObject::Create(name, &root.GetTransform()).AddComponent<T>();
    }
    // A plain object without components; the view switches it on and off to show a state.
    engine::GameObject& Layer(engine::GameObject& root, const char* name) {
        return engine::GameObject::Create(name, &root.GetTransform());
    }
};

// Takes one card through not owned, owned and equipped, then moves it to another item.
TEST_F(ItemViewsTest, AnInventoryCardFollowsOwnershipAndReportsItsPresses) {
    auto& root = Root("Card");
    auto& name = Part<engine::UIText>(root, "Name");
    auto& cost = Part<engine::UIText>(root, "Cost");
    auto& equipped = Layer(root, "Equipped");
    auto& unequipped = Layer(root, "Unequipped");
    auto& buyLayer = Layer(root, "Buy");
    auto& equip = Part<engine::Button>(root, "Equip");
    auto& buy = Part<engine::Button>(root, "BuyButton");
    auto& view = root.AddComponent<InventoryItemView>();
    // Parts are given by position, and null marks the ones this card lacks.
    view.SetParts({nullptr, &name, nullptr, &equipped, &unequipped, &buyLayer, &cost, &equip, &buy});
    root.SetActive(true);

    std::vector<std::string> presses;
    IInventoryItemViewObserver observer;
    observer.OnBuyPressed = [&](IStoreItem& item) { presses.push_back("buy " + item.Id()); };
    observer.OnEquipPressed = [&](IInventoryItem& item) { presses.push_back("equip " + item.Id()); };
    // The view accepts observers by their base type, so the inventory observer is passed as one.
    auto handle = view.AddObserver(
        std::shared_ptr<const IItemViewObserver>(std::make_shared<const IInventoryItemViewObserver>(observer)));
    buy.Click();  // no model: nothing to report
    EXPECT_TRUE(presses.empty());

    auto skin = std::make_shared<FakeInventoryItem>("skin_hero_1", "Helmer");
    view.SetModel(skin);
    EXPECT_EQ(name.Text(), "Helmer");
    // An item without costs shows "FREE" and not a zero.
    EXPECT_EQ(cost.Text(), "FREE");
    EXPECT_TRUE(buyLayer.ActiveSelf());
    EXPECT_FALSE(equipped.ActiveSelf());
    EXPECT_FALSE(unequipped.ActiveSelf());
    EXPECT_FALSE(equip.Interactable());

    // No new SetModel() is needed: the card hears the change from the item and swaps the buy layer
    // for the unequipped one. Equipping becomes possible only now.
    skin->SetOwned(true);
    EXPECT_FALSE(buyLayer.ActiveSelf());
    EXPECT_TRUE(unequipped.ActiveSelf());
    EXPECT_TRUE(equip.Interactable());
    skin->SetEquipped(true);
    EXPECT_TRUE(equipped.ActiveSelf());
    EXPECT_FALSE(unequipped.ActiveSelf());

    // The buy button is a child of the root and not of the hidden buy layer, so it can still be
    // clicked. The card reports the press even for an owned item and leaves the decision to the
    // observer.
    buy.Click();
    equip.Click();
    EXPECT_EQ(presses, (std::vector<std::string>{"buy skin_hero_1", "equip skin_hero_1"}));

    auto priced = std::make_shared<FakeInventoryItem>("skin_hero_2", "Serena");
    // Set before SetModel(), since writing this field sends no event.
    priced->costs = {std::make_shared<ItemBundle>("gem", 300)};
    view.SetModel(priced);
    EXPECT_EQ(cost.Text(), "300");
    skin->SetEquipped(false);  // the old model's changes no longer reach the card
    // The new item is not owned, so its buy layer shows. Had the card drawn the old item, which is
    // owned, this layer would be hidden.
    EXPECT_TRUE(buyLayer.ActiveSelf());
}

// The card starts at level 1 of 2 and then reaches the last level, where the upgrade layer gives
// way to the maximum layer.
TEST_F(ItemViewsTest, AnUpgradeCardShowsTheNextPriceOrTheMaximum) {
    auto& root = Root("Upgrade");
    auto& cost = Part<engine::UIText>(root, "Cost");
    auto& max = Layer(root, "Max");
    auto& upgrade = Layer(root, "Upgrade");
    auto& button = Part<engine::Button>(root, "UpgradeButton");
    auto& view = root.AddComponent<UpgradeItemView>();
    view.SetParts({nullptr, nullptr, nullptr, &max, &upgrade, &cost, &button});
    root.SetActive(true);

    int pressed = 0;
    IUpgradeItemViewObserver observer;
    observer.OnUpgradePressed = [&](IUpgradeItem&) { ++pressed; };
    auto handle = view.AddObserver(
        std::shared_ptr<const IItemViewObserver>(std::make_shared<const IUpgradeItemViewObserver>(observer)));

    auto item = std::make_shared<FakeUpgradeItem>("upgrade_hp_char_01", 1, 2);
    item->costs = {std::make_shared<ItemBundle>("gold", 500)};
    view.SetModel(item);
    EXPECT_TRUE(upgrade.ActiveSelf());
    EXPECT_FALSE(max.ActiveSelf());
    EXPECT_EQ(cost.Text(), "500");
    button.Click();
    EXPECT_EQ(pressed, 1);

    // Cleared before SetLevel(), because it is the level event that makes the card read the costs
    // again. In the other order it would still show 500.
    item->costs.clear();  // at the maximum there is no next price
    item->SetLevel(2);
    EXPECT_FALSE(upgrade.ActiveSelf());
    EXPECT_TRUE(max.ActiveSelf());
    // Without costs this card shows "0", unlike the inventory card, which shows "FREE".
    EXPECT_EQ(cost.Text(), "0");
}

TEST_F(ItemViewsTest, OffersDrawOnceTheyHaveAModelAndAConfiguration) {
    // "ad_gem_shop" is left out on purpose for the second half of the test. "gold" is absent as
    // well, and the pack still draws, so its gain needs no icon of its own.
    auto icons = Icons({"gold_pack_1", "gem", "ad_gold_shop"});
    auto& root = Root("Pack");
    auto& gain = Part<engine::UIText>(root, "Gain");
    auto& price = Part<engine::UIText>(root, "Price");
    auto& priceIcon = Part<engine::Image>(root, "PriceIcon");
    auto& view = root.AddComponent<StoreItemPackView>();
    view.SetParts({nullptr, &gain, nullptr});
    // The price parts are specific to packs and are set apart from the parts given in the call
    // before.
    view.SetPackParts({&price, &priceIcon});
    root.SetActive(true);

    auto pack = std::make_shared<FakeStoreItem>("gold_pack_1");
    pack->gains = {std::make_shared<ItemBundle>("gold", 1000)};
    pack->allCosts = {std::make_shared<ItemBundle>("gem", 50)};
    view.SetModel(pack);
    // A model alone draws nothing. The configuration that follows completes the pair and triggers
    // the drawing.
    EXPECT_EQ(gain.Text(), "");
    view.SetConfig(icons);
    EXPECT_EQ(gain.Text(), "1000");
    EXPECT_EQ(price.Text(), "50");
    // The price icon is found by the id of the cost, not by the id of the pack.
    EXPECT_EQ(priceIcon.GetSprite()->name, "gem");

    // An id without an icon is a designer-data fault, reported with the id.
    auto& adRoot = Root("Ad");
    auto& ad = adRoot.AddComponent<StoreItemAdView>();
    adRoot.SetActive(true);
    auto unknown = std::make_shared<FakeStoreItem>("ad_gem_shop");
    unknown->gains = {std::make_shared<ItemBundle>("gem", 5)};
    // Does not throw yet, because nothing is drawn without a configuration. The exception comes
    // out of SetConfig() in the caller.
    ad.SetModel(unknown);
    try {
        ad.SetConfig(icons);
        // Reached only if no exception was thrown, and then fails the test.
        ADD_FAILURE() << "drew an item without an icon";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot find icon for id: ad_gem_shop");
    }
}

// Follows the counter through its first display, an animated change, a change of format and manual
// control.
TEST_F(ItemViewsTest, ABalanceCounterSyncsCountsAndFormats) {
    auto& root = Root("Balance");
    auto& text = Part<engine::UIText>(root, "Text");
    auto& view = root.AddComponent<StoreItemBalanceView>();
    view.SetParts({nullptr, nullptr, &text});
    auto gold = std::make_shared<FakeStoreItem>("gold");
    // Set before the view has a model, so the counter starts at 100 and has no change to animate.
    gold->SetBalance(100);
    // Ties a format to one item: "{0:0} G" turns 100 into "100 G".
    view.SetLegacyConfigs({{gold, {}, "{0:0} G"}});
    view.SetModel(gold);
    view.SetAnimationDuration(1.0f);
    root.SetActive(true);
    // The first value appears on activation, without a frame and without counting up from zero.
    EXPECT_EQ(text.Text(), "100 G");  // the legacy entry's format

    gold->SetBalance(250);  // counts up over one second
    engine::FrameLoop::RunFrame(0.25f);
    engine::FrameLoop::RunFrame(0.25f);
    // After half of the one second the number lies between the two balances. Only the bounds are
    // checked, so the test does not depend on the curve of the animation.
    EXPECT_GT(view.DisplayBalance(), 100.0f);
    EXPECT_LT(view.DisplayBalance(), 250.0f);
    // Brings the total to two seconds, well past the duration, so the counter must rest exactly on
    // 250.
    for (int i = 0; i < 6; ++i) engine::FrameLoop::RunFrame(0.25f);
    EXPECT_EQ(view.DisplayBalance(), 250.0f);
    EXPECT_EQ(text.Text(), "250 G");

    // A format set on the view takes precedence over the one tied to the item, and the text is
    // redrawn at once.
    view.SetFormat("{0:0.0}");
    EXPECT_EQ(text.Text(), "250.0");
    view.SetFormat("");
    EXPECT_EQ(text.Text(), "250 G");

    // Without sync the counter shows only what it is given; with no duration it jumps.
    view.SetIsAutoSyncBalance(false);
    gold->SetBalance(999);
    // The item now holds 999 while the view keeps its last synced value.
    EXPECT_EQ(view.Balance(), 250);
    view.SetAnimationDuration(0.0f);
    // The view takes its own number, which no longer has to match the item's balance, and shows it
    // before any frame runs.
    view.SetBalance(40, true);
    EXPECT_EQ(text.Text(), "40 G");
}

}  // namespace
