/*
 * Opens the shop dialog on a chosen tab, sets balances, taps its objects by name and checks
 * balances, booster counts, the selected tab and the card texts. Purchases for gold or gems settle
 * within the tap and are checked straight after it, while those paid by an ad are waited for with
 * RunUntil. An ad's outcome has to be scripted before the tap that asks for it. A purchase the
 * player cannot afford changes no balance and moves the shop to the tab that sells the missing
 * currency.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/contracts/IShopBoosterManager.h"
#include "platform/core/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"
#include "presentation/dialogs/InfoDialog.h"
#include "screens/hud/BalanceBar.h"
#include "screens/shop/ItemShopTab.h"
#include "screens/shop/ShopDialog.h"
#include "screens/shop/ShopItems.h"
#include "screens/support/ScreensFixture.h"

namespace {

using namespace ScreensTests;
using App::BoosterType;
using App::ShopDialog;
using Tab = App::ShopDialog::TabType;

// Finds an object by name at any depth under owner. Passing true includes inactive objects, which
// is needed to look into hidden tabs and layers. The first match wins, so a name used on several
// cards must be searched from its own card; null means there was none.
engine::GameObject* Part(engine::Component& owner, const std::string& name) {
    for (auto* transform : owner.GetGameObject().GetComponentsInChildren<engine::Transform>(true))
        if (transform->GetGameObject().Name() == name) return &transform->GetGameObject();
    return nullptr;
}

class Shop : public ScreensFixture {
protected:
    ShopDialog& OpenShop(Tab tab) {
        // The tab is captured by value, so the callback does not depend on this call's parameter
        // still existing when it runs.
        return Open<ShopDialog>([tab](ShopDialog& d) { d.ShowTab(tab); });
    }
    // Reads the object's own switch, not that of its parents. content must name an object under
    // the shop, because the result is used directly.
    static bool Visible(ShopDialog& shop, const char* content) { return Part(shop, content)->ActiveSelf(); }
    int Boosters(BoosterType type) { return Service<App::IShopBoosterManager>()->CountBooster(type); }
    // A dialog can exist before it is active, so both are required.
    static bool NoticeShown() {
        auto* notice = engine::SceneManager::FindFirstObjectByType<Orvane::InfoDialog>();
        return notice != nullptr && notice->IsActive();
    }
};

TEST_F(Shop, ATabShowsOnlyItsContentAndMarksOnlyItsButton) {
    auto& shop = OpenShop(Tab::Gold);
    auto tabs = shop.GetGameObject().GetComponentsInChildren<App::ItemShopTab>(true);
    // The loop below indexes three tabs, so a different count has to stop the test here.
    ASSERT_EQ(tabs.size(), 3u);
    const char* labels[] = {"GEM PACK", "COIN PACK", "BOOSTER PACK"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* text = Part(*tabs[i], "Label")->GetComponent<engine::UIText>();
        EXPECT_EQ(text->Text(), labels[i]);
        // The tabs come in the order gem, gold, booster, which makes index 1 the opened gold tab;
        // its label is white and the others are cyan.
        EXPECT_EQ(tabs[i]->IsSelected(), i == 1);
        const engine::Color expected = i == 1 ? engine::Color{1, 1, 1, 1} : engine::Color{0, 1, 1, 1};
        EXPECT_TRUE(text->GetColor() == expected) << i;
        EXPECT_EQ(Part(*tabs[i], "Highlight")->GetComponent<engine::Image>()->Enabled(), i == 1);
    }
    EXPECT_FALSE(Visible(shop, "GemContent"));
    EXPECT_TRUE(Visible(shop, "GoldContent"));
    EXPECT_FALSE(Visible(shop, "BoosterContent"));

    // Tab objects are numbered from 0, so Tab2 is the third one, boosters.
    Tap("Tab2");
    EXPECT_EQ(shop.SelectedTab(), Tab::Booster);
    EXPECT_TRUE(Visible(shop, "BoosterContent"));
    EXPECT_FALSE(Visible(shop, "GoldContent"));
    // Inside the shop the plus buttons of the balance bars switch the tab of the dialog that is
    // already open.
    Tap("GemBarPlus");
    EXPECT_EQ(shop.SelectedTab(), Tab::Gem);
    Tap("GoldBarPlus");
    EXPECT_EQ(shop.SelectedTab(), Tab::Gold);
}

TEST_F(Shop, BoostersAreBoughtForGoldOrAWatchedAdAndAShortfallOpensTheGoldTab) {
    // One gold short of the price of 600, the closest case that must still be refused.
    SetBalance("gold", 599);
    auto& shop = OpenShop(Tab::Booster);
    EXPECT_EQ(Part(shop, "BoosterItem0")->GetComponentInChildren<App::BoosterShopItem>()->Cost(), "600");
    const int hearts = Boosters(BoosterType::Heart);
    Tap("BoosterBuyButton0");
    EXPECT_EQ(shop.SelectedTab(), Tab::Gold);
    EXPECT_EQ(Balance("gold"), 599);
    EXPECT_EQ(Boosters(BoosterType::Heart), hearts);

    SetBalance("gold", 600);
    // The refused purchase left the gold tab showing, so the booster tab has to be brought back
    // before its button can be tapped.
    shop.ShowTab(Tab::Booster);
    Tap("BoosterBuyButton0");
    // The exact price is enough: 600 - 600 leaves 0, and the hearts grow by the pack's 4.
    EXPECT_EQ(Balance("gold"), 0);
    EXPECT_EQ(Boosters(BoosterType::Heart), hearts + 4);
    // The button was tapped twice by now, yet one event is expected, because the refused try logs
    // none.
    EXPECT_EQ(Events("conv_booster_buy_3").size(), 1u);

    ScriptRewardedAd(AdOutcome::Completed);
    const int shields = Boosters(BoosterType::Shield);
    Tap("BoosterAdsButton1");
    ASSERT_TRUE(RunUntil([&] { return Boosters(BoosterType::Shield) == shields + 2; }));
    EXPECT_EQ(Events("conv_booster_ads_4").size(), 1u);
    // A booster earned by an ad takes no gold.
    EXPECT_EQ(Balance("gold"), 0);

    ScriptRewardedAd(AdOutcome::Refused);
    Tap("BoosterAdsButton1");
    // Waiting for the notice shows that the refusal has been handled; counting earlier could pass
    // merely because nothing had happened yet.
    ASSERT_TRUE(RunUntil([] { return NoticeShown(); }));
    EXPECT_EQ(Boosters(BoosterType::Shield), shields + 2);
}

TEST_F(Shop, GoldPacksCostGemsAndAFailedPurchaseOpensTheGemTab) {
    SetBalance("gold", 0);
    // Half of the first pack's price of 10 gems, so the first tap must fail.
    SetBalance("gem", 5);
    auto& shop = OpenShop(Tab::Gold);
    auto* pack = Part(shop, "GoldItem0")->GetComponent<App::GoldShopItem>();
    EXPECT_EQ(pack->Amount(), 1000);
    EXPECT_EQ(pack->Cost(), "10");
    EXPECT_EQ(Part(*pack, "Amount")->GetComponent<engine::UIText>()->Text(), "x1000");
    EXPECT_TRUE(Part(*pack, "CostLayer")->ActiveSelf());
    EXPECT_FALSE(Part(*pack, "FreeLayer")->ActiveSelf());
    EXPECT_EQ(pack->IconIndex(), 0);
    EXPECT_EQ(Part(shop, "GoldItem4")->GetComponent<App::GoldShopItem>()->Cost(), "500");

    // The card itself is the buy button. With 5 gems both balances stay as they are; with exactly
    // 10 the second tap turns them into 1000 gold.
    Tap("GoldItem0");
    EXPECT_EQ(shop.SelectedTab(), Tab::Gem);
    EXPECT_EQ(Balance("gold"), 0);
    EXPECT_EQ(Balance("gem"), 5);
    SetBalance("gem", 10);
    shop.ShowTab(Tab::Gold);
    Tap("GoldItem0");
    EXPECT_EQ(Balance("gold"), 1000);
    EXPECT_EQ(Balance("gem"), 0);

    auto* free = Part(shop, "GoldFreeItem")->GetComponent<App::GoldShopItem>();
    EXPECT_TRUE(free->IsFree());
    EXPECT_TRUE(Part(*free, "FreeLayer")->ActiveSelf());
    ScriptRewardedAd(AdOutcome::Completed);
    Tap("GoldFreeItem");
    // The free card adds 150 to the 1000 gold just bought.
    ASSERT_TRUE(RunUntil([&] { return Balance("gold") == 1150; }));
}

TEST_F(Shop, FreeGemsForAWatchedAd) {
    SetBalance("gem", 0);
    OpenShop(Tab::Gem);
    ScriptRewardedAd(AdOutcome::Failed);
    Tap("GemFreeItem");
    ASSERT_TRUE(RunUntil([] { return NoticeShown(); }));
    EXPECT_EQ(Balance("gem"), 0);
    Tap("CloseButton");
    // Gives the closed notice time to go away before the card beneath is tapped again.
    RunSeconds(0.5f);
    // A new outcome is scripted for each request. The failed ad gave nothing, so the balance ends
    // at exactly 2.
    ScriptRewardedAd(AdOutcome::Completed);
    Tap("GemFreeItem");
    ASSERT_TRUE(RunUntil([&] { return Balance("gem") == 2; }));
}

TEST_F(Shop, TheCloseButtonHidesOnceAndTheBalanceBarsFollowTheStore) {
    SetBalance("gold", 10);
    auto& shop = OpenShop(Tab::Gem);
    // Lets the end of the test see that the dialog was destroyed, when shop itself may no longer
    // be used.
    const engine::Ref<ShopDialog> ref(shop);
    auto* gold = Part(shop, "GoldBar")->GetComponent<App::GoldBar>();
    EXPECT_EQ(gold->Amount(), 10);
    SetBalance("gold", 40);
    // The bar counts towards a new balance instead of jumping, so it needs about a second to reach
    // 40.
    RunSeconds(1.1f);
    EXPECT_EQ(gold->Amount(), 40);

    engine::ConsoleCapture console;
    shop.OnBtnMenuClicked();
    // The second press arrives while the dialog is already closing; it has to end in a logged
    // error and must not disturb the hide under way.
    shop.OnBtnMenuClicked();
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Hide() called when not active"));
    RunSeconds(0.5f);
    EXPECT_FALSE(ref);
}

TEST_F(Shop, OfferCardsShowTheirValues) {
    auto& shop = OpenShop(Tab::Booster);
    auto* booster = Part(shop, "BoosterItem1")->GetComponent<App::BoosterShopItem>();
    auto* amount = Part(*booster, "Amount");
    EXPECT_EQ(amount->GetComponent<engine::UIText>()->Text(), "+2");
    EXPECT_TRUE(amount->ActiveSelf());
    // A single item needs no count, so the label object is switched off instead of showing "+1".
    booster->SetAmount(1);
    EXPECT_FALSE(amount->ActiveSelf()) << "an amount of 1 is not shown";
    EXPECT_EQ(Part(*booster, "Description")->GetComponent<engine::UIText>()->Text(), "Shield");

    shop.ShowTab(Tab::Gold);
    auto* pack = Part(shop, "GoldItem2")->GetComponent<App::GoldShopItem>();
    // Zero gives an empty text rather than "x0".
    pack->SetAmount(0);
    EXPECT_EQ(Part(*pack, "Amount")->GetComponent<engine::UIText>()->Text(), "");
    // The index is clamped to the five icons, 0 to 4: 99 becomes 4 and -3 becomes 0.
    pack->SetIconIndex(99);
    EXPECT_EQ(pack->IconIndex(), 4);
    pack->SetIconIndex(-3);
    EXPECT_EQ(pack->IconIndex(), 0);
}

TEST_F(Shop, ScreenshotOfTheShop) {
    OpenShop(Tab::Booster);
    // Frames run before each picture so that the newly shown tab is in it.
    RunFrames(2);
    Screenshot("shop_dialog_boosters");
    engine::SceneManager::FindFirstObjectByType<ShopDialog>()->ShowTab(Tab::Gold);
    RunFrames(2);
    Screenshot("shop_dialog_gold");
}

}  // namespace
