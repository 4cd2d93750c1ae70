/*
 * Drives the small shared dialogs (settings, game over, no internet, rating, missing pieces) by
 * calling their button handlers, and checks the result each one hides with, the click events, the
 * logged handler names and the screen entries. Open brings a dialog to its active state, and
 * ResultAfter presses a button and follows the dialog until it has hidden and destroyed itself.
 * Buttons that need one press and no other checks are rows of a parameterised test, while flows
 * with several steps have tests of their own. Recorded events pile up in the fixture, so tests
 * call Take before a press to leave out what the opening sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/PreferenceStore.h"
#include "platform/device/Device.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/dialogs/DialogExtensions.h"
#include "presentation/dialogs/DialogManagerExtensions.h"
#include "presentation/dialogs/IDialogManager.h"
#include "screens/dialogs/common/DialogFadeBackground.h"
#include "screens/dialogs/common/GameOverDialog.h"
#include "screens/dialogs/common/InfoNotEnoughPieceDialog.h"
#include "screens/dialogs/common/NoInternetDialog.h"
#include "screens/dialogs/common/RateDialog.h"
#include "screens/dialogs/common/SettingsDialog.h"
#include "screens/support/ScreensFixture.h"

namespace {

using namespace App;
using ScreensTests::Frames;
using ScreensTests::RunUntil;

class CommonDialogsTest : public ScreensTests::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        UseRecorders();
    }

    // Created through the dialog service and shown to the end of its zoom.
    template <class T>
    T& Open() {
        T& dialog = Orvane::DialogManagerExtensions::CreateDialog<T>(*Service<Orvane::IDialogManager>());
        engine::Task<> shown = dialog.Show();
        EXPECT_TRUE(RunUntil(shown));
        EXPECT_TRUE(dialog.IsActive());
        return dialog;
    }

    // The result the dialog hid with, once its hide has run (nullopt while it stays open).
    template <class T, class R>
    std::optional<R> ResultAfter(T& dialog, const std::function<void(T&)>& press) {
        // The dialog destroys itself after hiding, so the plain reference dangles from then on.
        // Later checks go through this Ref, which tests false once the object is gone.
        const engine::Ref<T> ref(dialog);
        // Requested before the press, so the task is already waiting when the handler starts to
        // hide the dialog.
        engine::Task<R> result = Orvane::DialogExtensions::GetResult<R>(dialog);
        press(dialog);
        // The return value is ignored on purpose: running into the limit of 60 is a valid outcome,
        // meaning that the press did not end the dialog.
        RunUntil(result, 60);
        if (!result.IsCompleted()) {
            EXPECT_TRUE(ref && ref->IsActive());
            return std::nullopt;
        }
        // The result is ready before the object is gone, so one more frame has to run before the
        // Ref can read empty.
        Frames(1);
        EXPECT_FALSE(ref) << "a hidden dialog destroys itself";
        return result.Result();
    }

    // Gives a placeholder for a missing image or an image without a sprite, so a broken layout
    // fails the comparison and does not dereference null.
    static std::string SpriteName(const engine::Ref<engine::Image>& image) {
        return image && image->GetSprite() ? image->GetSprite()->name : std::string("<none>");
    }
};

// Audio settings start from a fresh record in each test (the fixture removes the saved ones).
using SettingsDialogTest = CommonDialogsTest;

TEST_F(SettingsDialogTest, OpenedWithMusicOffShowsItOffAndEachPressSavesTheFlippedSetting) {
    auto audio = Service<Orvane::IAudioManager>();
    audio->SetIsMusicEnabled(false);
    // Reads the store afresh at each call, so the checks below see what has been saved and not
    // what the audio service holds in memory.
    const auto saved = [] { return engine::PreferenceStore::Default().GetString("audio").value_or(""); };
    const std::string before = saved();
    // Switching music off through the service must already have written the record. Without this
    // check the later comparisons with before could pass on two empty strings.
    ASSERT_NE(before.find("\"music_enabled\":false"), std::string::npos) << before;

    auto& dialog = Open<SettingsDialog>();
    EXPECT_EQ(saved(), before) << "opening the dialog writes nothing";
    EXPECT_FALSE(dialog.IsMusicEnabled());
    EXPECT_TRUE(dialog.IsSoundEnabled());
    EXPECT_EQ(SpriteName(dialog.GetLayout().musicImage), dialog.GetLayout().offSprite.name);
    EXPECT_EQ(SpriteName(dialog.GetLayout().soundImage), dialog.GetLayout().onSprite.name);
    // If both sprites had the same name, the image checks in this test could not tell on from off.
    EXPECT_NE(dialog.GetLayout().onSprite.name, dialog.GetLayout().offSprite.name);
    // Drops the events sent while opening, so the list compared below holds the three presses
    // alone. The screens list is kept apart and still has its opening entry at the end.
    analytics->Take();

    dialog.OnMusicButtonPressed();
    EXPECT_TRUE(audio->IsMusicEnabled());
    EXPECT_TRUE(dialog.IsMusicEnabled());
    EXPECT_EQ(SpriteName(dialog.GetLayout().musicImage), dialog.GetLayout().onSprite.name);
    EXPECT_NE(saved().find("\"music_enabled\":true"), std::string::npos) << "saved at the press";
    dialog.OnMusicButtonPressed();
    EXPECT_FALSE(audio->IsMusicEnabled());
    // Music went off, on and off again, so the whole saved record must match the first one, not
    // just its music field.
    EXPECT_EQ(saved(), before);
    dialog.OnSoundButtonPressed();
    EXPECT_FALSE(audio->IsSoundEnabled());
    EXPECT_EQ(SpriteName(dialog.GetLayout().soundImage), dialog.GetLayout().offSprite.name);
    EXPECT_EQ(analytics->Take(), (std::vector<std::string>{"track_click button=music", "track_click button=music",
                                                           "track_click button=sound"}));
    EXPECT_EQ(log->members,
              (std::vector<std::string>{"OnMusicButtonPressed", "OnMusicButtonPressed", "OnSoundButtonPressed"}));

    const auto result =
        ResultAfter<SettingsDialog, SettingsDialogResult>(dialog, [](SettingsDialog& d) { d.OnCloseButtonPressed(); });
    EXPECT_EQ(result, SettingsDialogResult::Close);
    // The plus entry marks the dialog coming up and the lone minus marks it leaving.
    EXPECT_EQ(analytics->screens, (std::vector<std::string>{"+settings_dialog", "-"}));
}

// Shows the dialog by hand because Open would wait out the zoom, which is the very time this test
// needs to press in.
TEST_F(SettingsDialogTest, PressesWhileTheDialogZoomsInAreIgnored) {
    auto audio = Service<Orvane::IAudioManager>();
    auto& dialog = Orvane::DialogManagerExtensions::CreateDialog<SettingsDialog>(*Service<Orvane::IDialogManager>());
    engine::Task<> shown = dialog.Show();
    dialog.OnMusicButtonPressed();
    dialog.OnCloseButtonPressed();
    EXPECT_TRUE(audio->IsMusicEnabled());
    EXPECT_TRUE(analytics->events.empty());
    // A stronger check than reading the settings: a press that got through would have created the
    // record, even if a second one had flipped the value back.
    EXPECT_FALSE(engine::PreferenceStore::Default().HasKey("audio"));
    ASSERT_TRUE(RunUntil(shown));
    // The early close press is dropped and not queued, or the dialog would hide as soon as its
    // zoom ended.
    EXPECT_TRUE(dialog.IsActive());
}

// One row per button that ends a small dialog.
struct EndingButton {
    const char* name;
    // The parameter is the base fixture because the parameterised one is declared after this
    // struct and itself takes the struct as its parameter. Results travel as int since the rows
    // cover dialogs with different result enums; nullopt means the dialog stayed open.
    std::function<std::optional<int>(CommonDialogsTest&)> press;  // the result it hid with
    const char* click;                                            // the ClickEvent it sent
    std::optional<int> expected;
};

class SmallDialogButtonTest : public CommonDialogsTest, public ::testing::WithParamInterface<EndingButton> {
protected:
    void SetUp() override { CommonDialogsTest::SetUp(); }
    void TearDown() override { CommonDialogsTest::TearDown(); }

public:
    // Opens a T, calls the handler through its member pointer and turns the enum result into an
    // int, passing nullopt through. It is public because the lambda made in the free function
    // Ending calls it.
    template <class T, class R>
    std::optional<int> Press(void (T::*handler)()) {
        T& dialog = Open<T>();
        // Clears the opening events so that the test can demand exactly one event, the click of
        // this row.
        analytics->Take();
        const auto result = ResultAfter<T, R>(dialog, [handler](T& d) { (d.*handler)(); });
        if (!result) return std::nullopt;
        return static_cast<int>(*result);
    }
};

// The press comes first, since it opens the dialog and fills both recorders that the next lines
// read. A press that leaves the dialog open must still send its click and log its handler once.
TEST_P(SmallDialogButtonTest, EndsWithItsResultAfterCountingThePress) {
    const EndingButton& row = GetParam();
    EXPECT_EQ(row.press(*this), row.expected);
    EXPECT_EQ(analytics->events, std::vector<std::string>{row.click});
    ASSERT_EQ(log->members.size(), 1U);
}

// A row that opens a fresh T and presses handler on it, once set-up (if any) has run.
template <class T, class R>
EndingButton Ending(const char* name, void (T::*handler)(), const char* click, std::optional<int> expected,
                    void (*setUp)() = nullptr) {
    return {name,
            [handler, setUp](CommonDialogsTest& t) {
                // Runs when the test calls the row, after the fixture has been set up, and not
                // when the row is built for registration. The change must be in place before the
                // dialog opens.
                if (setUp != nullptr) setUp();
                // The downcast holds because the one caller, the parameterised test, passes
                // itself. Calling a row from another fixture would be undefined behaviour.
                return static_cast<SmallDialogButtonTest&>(t).Press<T, R>(handler);
            },
            click, expected};
}

// Starts from a default configuration and changes reachability alone. It takes no arguments and
// captures nothing, so that it fits the plain function pointer Ending accepts.
void Offline() {
    engine::DeviceConfig config;
    config.internetReachability = engine::NetworkReachability::NotReachable;
    engine::Device::Configure(config);
}

// The expected numbers are the underlying values of the result enums, so reordering an enum breaks
// these rows. Two rows expect nullopt: retrying while offline and rating with no stars both count
// the click but keep the dialog open. The same retry handler gives 0 when the Offline step is left
// out.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SmallDialogButtonTest,
    ::testing::Values(
        Ending<GameOverDialog, GameOverDialogResult>("GameOverRestart", &GameOverDialog::OnRestartButtonPressed,
                                                     "track_click button=restart", 0),
        Ending<GameOverDialog, GameOverDialogResult>("GameOverReturn", &GameOverDialog::OnReturnButtonPressed,
                                                     "track_click button=return", 1),
        Ending<NoInternetDialog, NoInternetResult>("NoInternetRetryConnected", &NoInternetDialog::OnRetryButtonPressed,
                                                   "track_click button=retry", 0),
        Ending<NoInternetDialog, NoInternetResult>("NoInternetRetryOffline", &NoInternetDialog::OnRetryButtonPressed,
                                                   "track_click button=retry", std::nullopt, Offline),
        Ending<NoInternetDialog, NoInternetResult>("NoInternetPlayOffline", &NoInternetDialog::OnOfflineButtonPressed,
                                                   "track_click button=play_offline", 1),
        Ending<RateDialog, RateDialogResult>("RateWithoutStars", &RateDialog::OnRateButtonPressed,
                                             "track_click button=rate", std::nullopt),
        Ending<RateDialog, RateDialogResult>("RateClose", &RateDialog::OnCloseButtonPressed, "track_click button=close",
                                             1)),
    [](const ::testing::TestParamInfo<EndingButton>& info) { return std::string(info.param.name); });

TEST_F(CommonDialogsTest, ThreeStarsLightTheFirstThreeAndRatingThenEndsTheDialog) {
    auto& dialog = Open<RateDialog>();
    // An assertion and not an expectation, because the list compared below has exactly five
    // entries.
    ASSERT_EQ(dialog.GetLayout().starImages.size(), 5U);
    EXPECT_EQ(dialog.Stars(), 0);
    analytics->Take();
    dialog.OnStarButtonPressed(3);
    EXPECT_EQ(dialog.Stars(), 3);
    std::vector<std::string> lit;
    for (const auto& star : dialog.GetLayout().starImages) lit.push_back(SpriteName(star));
    const std::string on = dialog.GetLayout().onSprite.name;
    const std::string off = dialog.GetLayout().offSprite.name;
    EXPECT_EQ(lit, (std::vector<std::string>{on, on, on, off, off}));
    EXPECT_TRUE(analytics->events.empty()) << "a star press sends no ClickEvent";
    EXPECT_EQ(log->members, std::vector<std::string>{"OnStarButtonPressed"});

    const auto result =
        ResultAfter<RateDialog, RateDialogResult>(dialog, [](RateDialog& d) { d.OnRateButtonPressed(); });
    // The button that leaves the dialog open at zero stars, as in the RateWithoutStars row, ends
    // it now that three are set.
    EXPECT_EQ(result, RateDialogResult::Rate);
    EXPECT_EQ(analytics->screens, (std::vector<std::string>{"+rate_dialog", "-"}));
}

// Covers two handlers with different guards: the stage button counts at any time, while the close
// button needs the dialog to be active. The notice is therefore created first and pressed before
// Show is called.
TEST_F(CommonDialogsTest, ThePiecesNoticeClosesAndItsStageButtonCountsEvenBeforeItShows) {
    auto& notice =
        Orvane::DialogManagerExtensions::CreateDialog<InfoNotEnoughPieceDialog>(*Service<Orvane::IDialogManager>());
    notice.OnPlayButtonPressed();
    EXPECT_EQ(analytics->Take(), std::vector<std::string>{"track_click button=stage"});
    EXPECT_EQ(log->members, std::vector<std::string>{"OnPlayButtonPressed"});
    notice.OnCloseButtonPressed();
    EXPECT_TRUE(analytics->Take().empty()) << "close is ignored while not active";

    engine::Task<> shown = notice.Show();
    ASSERT_TRUE(RunUntil(shown));
    // Taken while the notice is alive, as it destroys itself once closed. The Wait task is
    // likewise requested before the press that completes it.
    const engine::Ref<InfoNotEnoughPieceDialog> ref(notice);
    engine::Task<> hidden = Orvane::DialogExtensions::Wait(notice);
    notice.OnCloseButtonPressed();
    ASSERT_TRUE(RunUntil(hidden));
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(analytics->Take(), std::vector<std::string>{"track_click button=close"});
    EXPECT_EQ(analytics->screens, (std::vector<std::string>{"+info_not_enough_piece_dialog", "-"}));
}

// The getter reports whether the icon can be seen, not the flag that was last set. Setting true
// under a hidden parent still reads false, yet the flag is kept: showing the parent again makes it
// read true without another set.
TEST_F(CommonDialogsTest, TheAdIconReadsHiddenWhileItsParentIsHidden) {
    auto& dialog = Open<GameOverDialog>();
    EXPECT_TRUE(dialog.EnableIconAds());
    dialog.SetEnableIconAds(false);
    EXPECT_FALSE(dialog.EnableIconAds());
    engine::GameObject* found = ScreensTests::FindChild(dialog.GetTransform(), "IconAds");
    // Guards the reference taken next, which would otherwise be bound through a null pointer.
    ASSERT_NE(found, nullptr);
    engine::GameObject& icon = *found;
    icon.GetTransform().Parent()->GetGameObject().SetActive(false);
    dialog.SetEnableIconAds(true);
    EXPECT_FALSE(dialog.EnableIconAds());
    icon.GetTransform().Parent()->GetGameObject().SetActive(true);
    EXPECT_TRUE(dialog.EnableIconAds());
}

TEST_F(CommonDialogsTest, TheFadeBackgroundForwardsAPressOnlyWhenACallbackIsSet) {
    auto& background = engine::GameObject::Create("Fade").AddComponent<DialogFadeBackground>();
    // No callback is set yet, so the check is that this press returns normally. The count of 1 at
    // the end belongs to the second press.
    background.OnPressed();
    int presses = 0;
    background.SetPressedCallback([&presses] { ++presses; });
    background.OnPressed();
    EXPECT_EQ(presses, 1);
}

}  // namespace
