/*
 * Drives the real level screen frame by frame and checks what a player, the event reporter, the
 * analytics journal and the ad service would see. Tests usually begin with the fixture's Open,
 * which returns once the new screen has loaded its level but is still paused, and then call
 * RunIntro, which runs frames until play starts. Checks made between the two calls see the paused
 * state. The fixture's lines, analytics and ads collect over a whole test, so tests that open
 * several screens clear them where they need a fresh count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/IStoreManager.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/contracts/BoosterType.h"
#include "gameplay/contracts/IShopBoosterManager.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/level/IStateManager.h"
#include "gameplay/level/LevelView.h"
#include "platform/core/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "screens/dialogs/level/LevelCompletedDialog.h"
#include "screens/level/LevelScene.h"
#include "screens/level/LevelScreenFixture.h"

namespace LevelScreenTests {
namespace {

using App::LevelScene;
using App::LevelView;

// An empty or destroyed reference counts as hidden. The hierarchy is asked rather than the object
// itself, so a layer under an inactive parent is hidden too.
bool Shown(const engine::Ref<engine::RectTransform>& layer) {
    return layer && layer->GetGameObject().ActiveInHierarchy();
}

TEST_F(LevelScreen, TheIntroPlaysWhileTheLevelWaitsThenTheControlsAppear) {
    engine::ConsoleCapture console;
    LevelScene& screen = Open(0);
    // Taken before the intro so the later comparison proves that the same screen object went on
    // into play and was not replaced.
    const engine::Ref<LevelScene> ref(screen);
    EXPECT_TRUE(screen.IsPaused());
    EXPECT_FALSE(Shown(screen.Parts().controllerLayer));
    // The banner comes once the fade has uncovered the screen.
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.Parts().introLayer); }, 120));
    EXPECT_TRUE(screen.IsPaused());
    EXPECT_EQ(screen.Parts().introText->Text(), "STAGE 1-1\nSTART");
    EXPECT_EQ(screen.Parts().enemyText->Text(), "10/10");
    EXPECT_EQ(screen.Parts().timeText->Text(), "3:00") << "the level's full time, not a run-down clock";
    // The whole list is compared, so an extra or repeated report before this point fails too.
    EXPECT_EQ(lines, (std::vector<std::string>{"level 1 started: 10 enemies, 180.0 s", "level 1: stage banner shown"}));

    // 110 frames at 1/60 s are about 1.8 s, less than the banner's time, so the level must still
    // be paused with its clock untouched at exactly 180 s.
    Frames(110);  // the banner stands for 2.5 s in all
    EXPECT_TRUE(screen.IsPaused());
    EXPECT_FLOAT_EQ(Host()->RemainingTime(), 180.0f);
    ASSERT_TRUE(RunIntro());
    EXPECT_EQ(Screen(), ref.Get());
    EXPECT_FALSE(Shown(screen.Parts().introLayer));
    EXPECT_TRUE(Shown(screen.Parts().controllerLayer));
    // The task returned by opening the screen ends only around the start of play, so it gets a few
    // frames of slack here.
    ASSERT_TRUE(RunUntil([&] { return opening.IsCompleted(); }, 5));
    EXPECT_FALSE(opening.IsFaulted());
    // Half a second of play leaves about 179.5 s, which shows as 2:59 because the fraction is
    // dropped.
    Frames(30);
    EXPECT_EQ(screen.Parts().timeText->Text(), "2:59");
    EXPECT_GT(screen.Elapsed(), 0.4f);

    EXPECT_EQ(analytics->screens, std::vector<std::string>{"level_scene"});
    EXPECT_EQ(analytics->Named("conv_play_start_"),
              std::vector<std::string>{
                  "conv_play_start_0 {level=0, mode=0, level_id=0, revive_count=0, screen=level_scene}"});
    // Levels are opened by an index from 0, while the service's current id and the reported lines
    // count from 1: Open(0) gives id 1 and "level 1", yet analytics carries level=0.
    EXPECT_EQ(levels->CurrentLevelId(), 1);
    for (const auto& line : console.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The stage is level / 10 + 1 and the number within it level % 10 + 1: index 29 gives 3-10 and
// index 30 gives 4-1. Index 29 is also the last one that logs a conversion event.
TEST_F(LevelScreen, StageNamesCountTenLevelsAStageAndOnlyTheFirstThirtyLevelsConvert) {
    const struct {
        int level;
        const char* banner;
        bool converts;
    } cases[] = {{9, "STAGE 1-10\nSTART", true},
                 {10, "STAGE 2-1\nSTART", true},
                 {15, "STAGE 2-6\nSTART", true},
                 {29, "STAGE 3-10\nSTART", true},
                 {30, "STAGE 4-1\nSTART", false}};
    for (const auto& c : cases) {
        // The prefix searched below matches every level's start event, so events of the previous
        // case would be counted again without this.
        analytics->events.clear();
        // No case waits for play, so each Open after the first replaces a screen that is still in
        // its intro.
        LevelScene& screen = Open(c.level);
        ASSERT_TRUE(RunUntil([&] { return Shown(screen.Parts().introLayer); }, 120)) << c.level;
        EXPECT_EQ(screen.Parts().introText->Text(), c.banner) << c.level;
        // The start event is expected while the banner is still up, before play begins.
        EXPECT_EQ(analytics->Named("conv_play_start_").size(), c.converts ? 1u : 0u) << c.level;
        EXPECT_EQ(screen.Level(), c.level);
        Frames(2);
    }
}

// The clock shows whole seconds left as m:ss and is red at 10 s or less, and only then: time
// given back (a clock booster here, a revive in play) turns it back.
TEST_F(LevelScreen, TheClockShowsTheTimeLeftAndItsColourFollowsIt) {
    LevelScene& screen = Open(0);
    ASSERT_TRUE(RunIntro());
    engine::UIText& clock = *screen.Parts().timeText;
    // Read from the label itself before any change, so the test does not depend on which colour
    // the layout gives it.
    const engine::Color normal = clock.GetColor();
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // Each stacked clock adds 10 s to the level's 180; a negative stack takes them away.
    const struct {
        int clocks;
        const char* text;
        bool red;
    } cases[] = {{42, "9:59", false},  {-6, "1:59", false}, {-17, "0:09", true},
                 {-16, "0:19", false}, {-17, "0:09", true}, {0, "2:59", false}};
    App::IBoosterManager& boosters = Host()->CharacterManager()->BoosterManager();
    for (const auto& c : cases) {
        // The count replaces the last one instead of adding to it. 42 clocks give 180 + 420 = 600
        // s, and the few frames already played make that 9:59; -17 leaves just under 10 s, so 0:09
        // in red. The cases cross the limit in both directions twice.
        boosters.SetStackableBooster(App::BoosterType::Clock, c.clocks);
        Frames(1);
        EXPECT_EQ(clock.Text(), c.text) << c.clocks;
        const engine::Color shown = clock.GetColor();
        EXPECT_EQ(shown == red, c.red) << c.clocks;
        // Not being red is too weak a check, since any other colour would pass it.
        if (!c.red) {
            EXPECT_TRUE(shown == normal) << c.clocks;
        }
    }
}

TEST_F(LevelScreen, TheHeartCountAddsTheShopStockToTheLevelsStack) {
    LevelScene& screen = Open(0);
    App::IBoosterManager& boosters = Host()->CharacterManager()->BoosterManager();
    boosters.SetStackableBooster(App::BoosterType::Heart, 4);
    // No frame runs between the change and the check, so the label has to follow within the call
    // itself.
    EXPECT_EQ(screen.Parts().heartText->Text(), "4");
    Host()->ShopBoosterManager()->BuyBooster(App::BoosterType::Heart, 2);
    EXPECT_EQ(screen.Parts().heartText->Text(), "6");
}

TEST_F(LevelScreen, ACompletedLevelRaisesTheProgressShowsAnAdAndOpensTheNextLevel) {
    engine::ConsoleCapture console;
    LevelScene& first = Open(0);
    ASSERT_TRUE(RunIntro());
    Host()->StateManager()->Complete(App::CompleteReason::KillAllMonsters);
    // Completion does not pause the screen at once, so the progress, event and ad checks wait for
    // the pause.
    ASSERT_TRUE(RunUntil([&] { return first.IsPaused(); }, 120));
    EXPECT_EQ(levels->MaxLevel(), 1);
    EXPECT_EQ(analytics->Named("conv_play_complete_"),
              std::vector<std::string>{
                  "conv_play_complete_0 {level=0, mode=0, level_id=0, revive_count=0, screen=level_scene}"});
    EXPECT_EQ(ads->Count(Orvane::AdFormat::Interstitial), 1);
    auto* dialog = WaitForDialog<App::LevelCompletedDialog>();
    ASSERT_NE(dialog, nullptr);
    Click(*dialog, "NextButton");

    // This wait succeeds only once the first screen is destroyed, so first must not be used after
    // it.
    ASSERT_TRUE(RunUntilNewScreen(first));
    EXPECT_EQ(Screen()->Level(), 1);
    EXPECT_TRUE(HasLineStarting("level 2 started: "));
    EXPECT_EQ(lines.back(), "level 2 in play");
    // Only the start is compared because the time taken follows it.
    EXPECT_TRUE(HasLineStarting("level 1 completed (KillAllMonsters) in "));
    // The first screen took its parameters and its screen name with it.
    EXPECT_EQ(analytics->screens, std::vector<std::string>{"level_scene"});
    ASSERT_NE(analytics->globals.Find("level_id"), nullptr);
    EXPECT_EQ(AnalyticsJournal::Describe(*analytics->globals.Find("level_id")), "1");
    EXPECT_EQ(AnalyticsJournal::Describe(*analytics->globals.Find("level")), "1");
    for (const auto& line : console.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(LevelScreen, CompletingALevelBelowTheBestKeepsTheProgress) {
    // Set after the fixture's reset to 0 and before opening. Finishing index 0 raises the best to
    // 1, so finishing index 3 would reach only 4 and must not pull 7 down.
    levels->SetMaxLevel(7);
    LevelScene& screen = Open(3);
    ASSERT_TRUE(RunIntro());
    Host()->StateManager()->Complete(App::CompleteReason::KillAllMonsters);
    ASSERT_TRUE(RunUntil([&] { return screen.IsPaused(); }, 120));
    EXPECT_EQ(levels->MaxLevel(), 7);
}

// A screen replaced while its intro runs: its banner's end never runs on the new scene, and the
// new screen's own intro decides when play starts.
TEST_F(LevelScreen, AScreenReplacedDuringItsIntroLeavesTheNextOneAlone) {
    engine::ConsoleCapture console;
    LevelScene& first = Open(0);
    const engine::Ref<LevelScene> old(first);
    Frames(20);
    // Called directly because the fixture's Open would overwrite opening, and the first screen's
    // task is still checked below.
    engine::Task<> second = LevelScene::Open(scenes, 1, App::ILevelService::GameMode::Story);
    ASSERT_TRUE(RunUntilLoaded(&first));
    EXPECT_FALSE(old);
    EXPECT_TRUE(Screen()->IsPaused());
    // The first task must end even though its screen never reached play; otherwise whoever awaits
    // it would hang.
    EXPECT_TRUE(opening.IsCompleted());
    Frames(60);
    EXPECT_TRUE(Screen()->IsPaused());  // still its own banner
    ASSERT_TRUE(RunIntro());
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(analytics->screens, std::vector<std::string>{"level_scene"});
    for (const auto& line : console.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(LevelScreen, ReturningToTheForegroundAsksForAnAppOpenAdOncePastTheSecondLevel) {
    // Both passes open level index 0, so the difference comes from the best level reached and not
    // from the level being played.
    for (int maxLevel : {1, 2}) {
        levels->SetMaxLevel(maxLevel);
        Open(0);
        // Drops requests from the earlier pass and from opening, leaving only what the switch to
        // the foreground causes.
        ads->shown.clear();
        engine::Application::SetInBackground(true);
        EXPECT_TRUE(ads->shown.empty());
        engine::Application::SetInBackground(false);
        EXPECT_EQ(ads->Count(Orvane::AdFormat::AppOpen), maxLevel > 1 ? 1 : 0) << maxLevel;
    }
}

}  // namespace
}  // namespace LevelScreenTests
