/*
 * Opens the two end-of-match dialogs on a headless screen with the shipped assets and checks their
 * texts, rewards, previews and results by pressing their handlers directly. The fixture starts the
 * real services, puts a scripted ad service in their place in the process-wide locator, and pushes
 * a canvas for the dialogs to open on. Nothing moves between calls unless a test runs frames, so a
 * press is followed by a run of frames before its outcome is read. Balances are compared with
 * values read earlier in the same test, except where a test builds its own small store to control
 * the numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data/IDataManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "economy/IStoreManager.h"
#include "economy/StoreManager.h"
#include "economy/StoreManagerExtensions.h"
#include "game/GameStartup.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Console.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIText.h"
#include "presentation/canvas/ICanvasManager.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/IDialogManager.h"
#include "presentation/dialogs/InfoDialog.h"
#include "presentation/skeletal/SkeletonGraphic.h"
#include "screens/hud/CharacterView.h"
#include "screens/pvp/LevelPvpCompletedDialog.h"
#include "screens/pvp/LevelPvpFailedDialog.h"
#include "screens/pvp/PlayerRankItem.h"
#include "screens/support/QuietAds.h"
#include "support/ProcessState.h"

#include "HeadlessScreen.h"

namespace {

namespace Ext = Orvane::ServiceLocatorExtensions;
using App::LevelPvpCompletedDialog;
using App::LevelPvpFailedDialog;
using App::LevelPvpFailedDialogResult;

const std::filesystem::path AssetDir = TANKS_ASSET_DIR;

// Answers every full-screen request at once with the scripted result.
class ScriptedAds final : public ScreensTests::QuietAds {
public:
    // Read anew at each show, so a test can change the answer between two presses on the same
    // dialog.
    Orvane::AdResult result = Orvane::AdResult::Completed;
    int shows = 0;
    // The format is ignored and nothing is awaited, so the outcome never depends on how many
    // frames an ad would take. The message is empty for a completed ad and filled for any other
    // result.
    engine::Task<Orvane::AdShowResult> ShowFullScreenAd(Orvane::AdFormat) override {
        ++shows;
        co_return Orvane::AdShowResult{result, result == Orvane::AdResult::Completed ? "" : "No ad is ready"};
    }
};

// The shipped services in the process-wide locator, a screen canvas on the stack and the ads
// answered by the script.
class PvpDialogs : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        auto& locator = Orvane::ServiceLocator::Instance();
        std::string error;
        // A failure here ends SetUp and the test body is skipped, but TearDown still runs; the
        // screen is then an empty optional, on which reset does nothing.
        ASSERT_TRUE(App::GameStartup::Run(locator, AssetDir, &error)) << error;
        // Comes after startup, so that this entry is the one in place when a dialog opens. The
        // fixture keeps the concrete pointer as well, through which tests set the result and read
        // the count.
        locator.Provide(Orvane::Type::Of<Orvane::IAdsManager>(), ads);
        store = Ext::Resolve<Orvane::IStoreManager>(locator);
        dialogs = Ext::Resolve<Orvane::IDialogManager>(locator);
        screen.emplace(AssetDir);
        engine::GameObject& canvas = engine::GameObject::Create("ScreenCanvas");
        engine::Canvas& layer = canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        Ext::Resolve<Orvane::ICanvasManager>(locator)->PushCanvas(layer);
    }

    void TearDown() override {
        // The screen was made after the base set-up, so it goes before the base tear-down. Left to
        // the fixture's destructor, it would outlive that tear-down.
        screen.reset();
        ProcessTest::TearDown();
    }

    // Returns a dialog that has had 30 frames, one second of game time, to finish opening. The
    // reference is good only as long as the dialog exists, so a test that closes it must not touch
    // it afterwards. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    template <class T>
    T& Open() {
        T& dialog = Orvane::DialogManagerExtensions::CreateDialog<T>(*dialogs);
        engine::Forget(dialog.Show());
        Frames(30);
        EXPECT_TRUE(dialog.IsActive());
        return dialog;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::FrameLoop::RunFrame(1.0f / 30.0f);
    }
    // Gives the text of the first match by object name. A missing object yields "(none)", which
    // fails the caller's comparison with a readable value instead of dereferencing null.
    static std::string TextOf(engine::Component& dialog, const std::string& name) {
        for (auto* text : dialog.GetGameObject().GetComponentsInChildren<engine::UIText>(true)) {
            if (text->GetGameObject().Name() == name) return text->Text();
        }
        return "(none)";
    }

    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<Orvane::IStoreManager> store;
    std::shared_ptr<Orvane::IDialogManager> dialogs;
    std::optional<gametesting::HeadlessScreen> screen;
};

TEST_F(PvpDialogs, TheWinDialogRanksThePlayersAndPaysOnceOrTwiceAfterAnAd) {
    // Taken before any dialog opens; every later payment in this test is measured from these two
    // numbers, so the expected sums add up from step to step.
    const int pieces = store->GetBalance("piece_upgrade");
    const int gems = store->GetBalance("gem");
    auto& win = Open<LevelPvpCompletedDialog>();
    EXPECT_EQ(TextOf(win, "Upgrade"), "X2");
    EXPECT_EQ(TextOf(win, "X2Gem"), "X2");
    auto rows = win.GetGameObject().GetComponentsInChildren<App::PlayerRankItem>();
    // Fatal, because the rows are indexed below. The test also relies on the rows being found in
    // rank order, first place first.
    ASSERT_EQ(rows.size(), 4u);
    win.SetPlayerNames({"Ann", "Bo", "Cy", "Dee", "Eve"});  // names past the last row are left out
    std::vector<std::string> shown;
    for (auto* row : rows)
        shown.push_back(row->Name().value_or("") + " " + std::to_string(row->Rank()) + " " +
                        std::to_string(row->Cup()));
    // The first row keeps "YOU", so the given names start at the second: Ann takes rank 2 and Dee,
    // the fourth name, has no row left, nor has Eve.
    EXPECT_EQ(shown, (std::vector<std::string>{"YOU 1 5", "Ann 2 3", "Bo 3 2", "Cy 4 1"}));
    EXPECT_EQ(rows[0]->Color().g, 0.0f);
    std::string error;
    EXPECT_TRUE(screen->Save("pvp_win_dialog.png", &error)) << error;

    // A refused ad shows its message and pays nothing; the dialog stays.
    ads->result = Orvane::AdResult::Failed;
    win.OnAdsButtonPressed();
    Frames(30);
    EXPECT_EQ(store->GetBalance("gem"), gems);
    EXPECT_TRUE(win.IsActive());

    ads->result = Orvane::AdResult::Completed;
    // Taken while the dialog is alive, since the plain reference cannot tell whether its object is
    // gone. After the paid ad the handle must test false.
    const engine::Ref<LevelPvpCompletedDialog> ref(win);
    win.OnAdsButtonPressed();
    Frames(30);
    // The ad doubles the plain reward of 2 pieces and 1 gem, giving 4 and 2.
    EXPECT_EQ(store->GetBalance("piece_upgrade"), pieces + 4);
    EXPECT_EQ(store->GetBalance("gem"), gems + 2);
    EXPECT_FALSE(ref);

    auto& again = Open<LevelPvpCompletedDialog>();
    again.OnNoThanksButtonPressed();
    again.OnNoThanksButtonPressed();  // ignored: the dialog is hiding
    Frames(30);
    // Adds the plain reward to what the ad paid: 4 + 2 pieces and 2 + 1 gems. Were the second
    // press to pay too, the totals would be 8 and 4.
    EXPECT_EQ(store->GetBalance("piece_upgrade"), pieces + 6);
    EXPECT_EQ(store->GetBalance("gem"), gems + 3);
}

TEST_F(PvpDialogs, TheLossDialogShowsTheCupProgressAndGivesGoldForAnAd) {
    // Cups owned against a goal of 10: the text shows the true count even past the goal, while the
    // bar stops at full, so 25 cups read "25/10" with a fill of 1 and not 2.5.
    const struct {
        int cups;
        const char* text;
        float fill;
    } rows[] = {{0, "0/10", 0.0f}, {4, "4/10", 0.4f}, {25, "25/10", 1.0f}};
    for (const auto& row : rows) {
        // Set before opening, so the dialog comes up with this row's count. Each pass closes its
        // dialog and runs frames before the next one opens.
        Orvane::StoreManagerExtensions::SetBalance(*store, "cup", row.cups);
        auto& loss = Open<LevelPvpFailedDialog>();
        EXPECT_EQ(TextOf(loss, "CupProgress"), row.text);
        for (auto* bar : loss.GetGameObject().GetComponentsInChildren<engine::Image>()) {
            if (bar->GetGameObject().Name() == "Bar") {
                EXPECT_FLOAT_EQ(bar->FillAmount(), row.fill) << row.cups;
            }
        }
        EXPECT_EQ(TextOf(loss, "Reward"), "+50");
        loss.OnCloseButtonPressed();
        Frames(30);
    }

    // Read after the loop, so the payment below is measured apart from the dialogs opened and
    // closed there.
    const int gold = store->GetBalance("gold");
    auto& loss = Open<LevelPvpFailedDialog>();
    std::string error;
    EXPECT_TRUE(screen->Save("pvp_loss_dialog.png", &error)) << error;
    loss.OnAdsButtonPressed();
    Frames(10);
    EXPECT_EQ(store->GetBalance("gold"), gold + 50);
    EXPECT_TRUE(loss.IsActive());  // the ad pays and the dialog stays

    // The result is asked for before the press that closes the dialog; the task then completes
    // during the frames that follow.
    engine::Task<LevelPvpFailedDialogResult> result = Orvane::DialogExtensions::GetResult(loss);
    loss.OnRetryButtonPressed();
    Frames(30);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), LevelPvpFailedDialogResult::Retry);
    // The count covers the whole test: four dialogs were opened, three closed and one retried, yet
    // only the ad button asked for an ad.
    EXPECT_EQ(ads->shows, 1);
}

// The skin and pose the preview of a dialog shows.
std::string PreviewOf(engine::Component& dialog) {
    // Joins skin and track 0's animation as "skin / animation". A preview without a skeleton, a
    // skeleton without a skin and an idle track each get their own placeholder, so a failed
    // comparison tells which part was absent.
    auto* graphic = dialog.GetGameObject().GetComponentInChildren<Orvane::SkeletonGraphic>();
    if (graphic == nullptr || graphic->GetSkeleton() == nullptr) return "(no preview)";
    const auto& skin = graphic->GetSkeleton()->GetSkin();
    const engine::TrackEntry* track = graphic->GetAnimationState()->GetCurrent(0);
    return (skin ? skin->Name() : "(default)") + " / " + (track ? track->AnimationName() : "(none)");
}

TEST_F(PvpDialogs, BothDialogsPreviewTheHeroThroughTheirSkinAndIsWin) {
    auto& loss = Open<LevelPvpFailedDialog>();
    // As the level screen opens it: the hero's current skin, losing.
    loss.SetSkin(App::CharacterSkin::Artemis);
    loss.SetIsWin(false);
    EXPECT_EQ(loss.Skin(), App::CharacterSkin::Artemis);
    EXPECT_FALSE(loss.IsWin());
    // No frame runs between the setters and this check, so both must reach the skeleton at once.
    // The same holds when the pose turns to "Win" below, where the skin must also survive the
    // change.
    EXPECT_EQ(PreviewOf(loss), "Skin Red / Lose");
    Frames(10);
    std::string error;
    EXPECT_TRUE(screen->Save("pvp_loss_dialog_preview.png", &error)) << error;
    loss.SetIsWin(true);
    EXPECT_EQ(PreviewOf(loss), "Skin Red / Win");
    EXPECT_EQ(loss.GetGameObject().GetComponentInChildren<App::CharacterView>()->Skin(), App::CharacterSkin::Artemis);
    loss.OnCloseButtonPressed();
    Frames(30);

    auto& win = Open<LevelPvpCompletedDialog>();
    // Even the win dialog starts on the losing pose: the kind of dialog does not choose it,
    // SetIsWin does.
    EXPECT_EQ(PreviewOf(win), "Skin White / Lose");  // the preview's own defaults until set
    win.SetSkin(App::CharacterSkin::Barnaby);
    win.SetIsWin(true);
    EXPECT_EQ(win.Skin(), App::CharacterSkin::Barnaby);
    EXPECT_TRUE(win.IsWin());
    EXPECT_EQ(PreviewOf(win), "Skin Blue Pink / Win");
    Frames(10);
    EXPECT_TRUE(screen->Save("pvp_win_dialog_preview.png", &error)) << error;
}

// A catalogue item built in code.
struct ItemConfig final : Orvane::IStoreItemConfig {
    // Inside the initialisers the names in parentheses are the parameters, which hide the members,
    // so each argument is moved into the member of the same name.
    ItemConfig(std::string id, Orvane::ItemBundles costs, Orvane::ItemBundles gains)
        : id(std::move(id)), costs(std::move(costs)), gains(std::move(gains)) {}
    [[nodiscard]] std::string Id() const override { return id; }
    [[nodiscard]] std::string Name() const override { return id; }
    [[nodiscard]] std::string Description() const override { return {}; }
    [[nodiscard]] Orvane::ItemBundles Costs() const override { return costs; }
    [[nodiscard]] Orvane::ItemBundles Gains() const override { return gains; }
    std::string id;
    Orvane::ItemBundles costs, gains;
};

// The goal comes from the cup cost of "cup_exchange", here 0, and the store starts with 3 cups.
// Dividing 3 by 0 would give no usable fill, so the bar must stay at 0 while the text still reads
// "3/0". The reward text follows the 5 gold gained by "ad_gold_level_fail_pvp".
TEST_F(PvpDialogs, ACupGoalOfZeroShowsAnEmptyBar) {
    auto& locator = Orvane::ServiceLocator::Instance();
    auto bundle = [](const char* id, int amount) { return std::make_shared<const Orvane::ItemBundle>(id, amount); };
    std::vector<std::shared_ptr<const Orvane::IStoreItemConfig>> items = {
        std::make_shared<ItemConfig>("gold", Orvane::ItemBundles{}, Orvane::ItemBundles{}),
        std::make_shared<ItemConfig>("cup", Orvane::ItemBundles{}, Orvane::ItemBundles{}),
        std::make_shared<ItemConfig>("cup_exchange", Orvane::ItemBundles{bundle("cup", 0)}, Orvane::ItemBundles{}),
        std::make_shared<ItemConfig>("ad_gold_level_fail_pvp", Orvane::ItemBundles{},
                                     Orvane::ItemBundles{bundle("gold", 5)})};
    auto odd = std::make_shared<Orvane::StoreManager>(
        Ext::Resolve<Orvane::IAnalyticsManager>(locator), Ext::Resolve<Orvane::IDataManager>(locator), "pvp_test_store",
        items, std::vector<std::pair<std::string, std::int32_t>>{{"cup", 3}});
    engine::Task<> started = odd->Initialize();
    Frames(5);
    // The store must have finished starting before it is handed out, as the dialog reads its
    // balance and catalogue on opening.
    ASSERT_TRUE(started.IsCompleted());
    // Replaces the shipped store for dialogs opened from here on; the fixture's own store pointer
    // still refers to the earlier one.
    locator.Provide(Orvane::Type::Of<Orvane::IStoreManager>(), std::static_pointer_cast<Orvane::IStoreManager>(odd));

    auto& loss = Open<LevelPvpFailedDialog>();
    EXPECT_EQ(TextOf(loss, "CupProgress"), "3/0");
    for (auto* bar : loss.GetGameObject().GetComponentsInChildren<engine::Image>()) {
        if (bar->GetGameObject().Name() == "Bar") {
            EXPECT_EQ(bar->FillAmount(), 0.0f);
        }
    }
    EXPECT_EQ(TextOf(loss, "Reward"), "+5");
}

}  // namespace
