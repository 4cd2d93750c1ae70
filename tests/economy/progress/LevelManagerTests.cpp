/*
 * Checks level progress from the configuration, through the manager and its mode and level
 * objects, down to the stored JSON record. Start() builds a manager over the fixture's data and
 * finishes its initialisation; tests then act on levels and judge the outcome by the values read
 * back, the record's text or the number of writes. Because the data outlives a manager, a second
 * manager over it acts as a restart. The later tests load the bundled configuration and bind a
 * level to a button.
 */
#include <gtest/gtest.h>

#include "support/ProcessState.h"

#include <memory>
#include <string>
#include <vector>

#include "../EconomyFixture.h"
#include "core/config/ConfigAssetDatabase.h"
#include "economy/EconomyConfigTypes.h"
#include "economy/progress/LevelButton.h"
#include "economy/progress/LevelManager.h"
#include "economy/progress/LevelManagerConfigs.h"
#include "economy/progress/LevelManagerData.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"

namespace {

using namespace Orvane;
using EconomyTest::CountingDataManager;

// A mode with `start` levels open at first and `levels` levels in total. MaxLevel() is the last
// index and not a count, so 10 levels give 9.
struct ModeConfig final : ILevelModeConfig {
    ModeConfig(std::string id, int start, int levels) : id(std::move(id)), start(start), levels(levels) {}
    [[nodiscard]] std::string Mode() const override { return id; }
    // A count: 3 means that the levels with index 0, 1 and 2 are open.
    [[nodiscard]] std::int32_t UnlockedLevels() const override { return start; }
    [[nodiscard]] std::int32_t MaxLevel() const override { return levels - 1; }
    // There is no configuration per level, so tests on this fake can check progress and claims but
    // not the content of rewards.
    [[nodiscard]] std::shared_ptr<const ILevelConfig> GetLevel(std::int32_t) const override { return nullptr; }
    std::string id;
    int start;
    int levels;
};

struct ManagerConfig final : ILevelManagerConfig {
    [[nodiscard]] std::vector<std::shared_ptr<const ILevelModeConfig>> Modes() const override { return modes; }
    std::vector<std::shared_ptr<const ILevelModeConfig>> modes;
};

class LevelProgress : public testsupport::ProcessTest {
protected:
    // A manager over the shared store, initialised.
    std::unique_ptr<LevelManager> Start(std::vector<std::shared_ptr<const ILevelModeConfig>> modes) {
        // Kept in the fixture so that a test can build a second manager from the same modes.
        config.modes = std::move(modes);
        auto manager = std::make_unique<LevelManager>(data, config);
        auto task = manager->Initialize();
        EXPECT_TRUE(EconomyTest::Finish(task));
        task.Result();
        return manager;
    }

    // Shared by all managers of one test. GoogleTest creates a new fixture for each test, so no
    // record passes from one test to another.
    std::shared_ptr<CountingDataManager> data = std::make_shared<CountingDataManager>();
    ManagerConfig config;
};

// The open count is the length of the stored list. A start of 3 writes three zeroed entries, and a
// start of 0 still writes the mode, with an empty list.
TEST_F(LevelProgress, AFreshInstallOpensTheConfiguredStartLevels) {
    auto manager = Start({std::make_shared<ModeConfig>("story", 3, 10), std::make_shared<ModeConfig>("pvp", 0, 4)});
    EXPECT_EQ(data->Text("level_manager_data"),
              R"({"modes":{"story":{"is_unlocked":false,"levels":[)"
              R"({"stars":0,"scores":0,"is_rewarded":false},{"stars":0,"scores":0,"is_rewarded":false},)"
              R"({"stars":0,"scores":0,"is_rewarded":false}]},"pvp":{"is_unlocked":false,"levels":[]}}})");
    auto story = manager->GetMode("story");
    EXPECT_EQ(story->UnlockedLevels(), 3);
    EXPECT_EQ(story->MaxLevel(), 9);
    // The mode's own flag is separate from its levels: three are open here while the mode itself
    // is not unlocked.
    EXPECT_FALSE(story->IsUnlocked());
    EXPECT_TRUE(story->GetLevel(2)->IsUnlocked());
    // Index 3 is within MaxLevel, so the level can be fetched although it is closed. Only an index
    // outside the range throws.
    EXPECT_FALSE(story->GetLevel(3)->IsUnlocked());
    EXPECT_EQ(manager->GetMode("pvp")->UnlockedLevels(), 0);

    // Every call awaits the same run.
    const int writes = data->writes;
    EXPECT_TRUE(manager->Initialize().IsCompleted());
    EXPECT_EQ(data->writes, writes);
}

TEST_F(LevelProgress, StoredProgressBeyondTheStartCountIsKept) {
    // Has to be stored before Start(), which reads the record. Five entries exceed the configured
    // 3, so five levels stay open. An entry without fields is accepted.
    data->store->SetString("level_manager_data",
                           R"({"modes":{"story":{"is_unlocked":true,"levels":[{},{},{},{},{"stars":2}]}}})");
    auto manager = Start({std::make_shared<ModeConfig>("story", 3, 10)});
    auto story = manager->GetMode("story");
    EXPECT_EQ(story->UnlockedLevels(), 5);
    EXPECT_TRUE(story->IsUnlocked());
    EXPECT_EQ(story->GetLevel(4)->Stars(), 2);
}

// Stars and scores are each kept at their highest, even from different runs: (2, 500) followed by
// (3, 400) leaves 3 stars and 500 points.
TEST_F(LevelProgress, CompletingKeepsTheBestOfEachAndOpensTheNextLevel) {
    auto manager = Start({std::make_shared<ModeConfig>("story", 2, 10)});
    auto level = LevelManagerExtensions::GetLevel(*manager, "story", 0);
    level->Complete(2, 500);
    level->Complete(3, 400);
    EXPECT_EQ(level->Stars(), 3);
    EXPECT_EQ(level->Scores(), 500);

    // A closed level can be completed too. Index 4 opens index 5, and the list grows from 2 to 6
    // entries, filling the levels between.
    LevelManagerExtensions::CompleteLevel(*manager, "story", 4, 1, 10);
    EXPECT_EQ(manager->GetMode("story")->UnlockedLevels(), 6);
    EXPECT_EQ(manager->GetMode("story")->GetLevel(4)->Stars(), 1);
    EXPECT_EQ(manager->GetMode("story")->GetLevel(5)->Stars(), 0);

    const int writes = data->writes;
    LevelManagerExtensions::CompleteLevel(*manager, "story", 9, 1, 1);  // the last level opens nothing
    EXPECT_EQ(manager->GetMode("story")->UnlockedLevels(), 10);
    // The list grew from 6 to 10 entries and a result was stored, all in a single write.
    EXPECT_EQ(data->writes, writes + 1);
}

TEST_F(LevelProgress, UnlockingAllLevelsAndTheModeWritesOnlyOnChange) {
    auto manager = Start({std::make_shared<ModeConfig>("story", 1, 10)});
    auto story = manager->GetMode("story");
    // Takes the highest index to open, not a count: 9 opens ten levels.
    story->UnlockLevels(story->MaxLevel());
    EXPECT_EQ(story->UnlockedLevels(), 10);
    story->UnlockLevels(2);  // levels never close again
    EXPECT_EQ(story->UnlockedLevels(), 10);

    story->Unlock();
    EXPECT_TRUE(manager->GetMode("story")->IsUnlocked());
    // Read after the first Unlock(), so that only the repeated call is measured.
    const int writes = data->writes;
    story->Unlock();
    EXPECT_EQ(data->writes, writes);
}

// The claim is part of the stored record, so it holds for the same object, for another object of
// the same level and for a manager started later.
TEST_F(LevelProgress, RewardsAreClaimedOnceAlsoAcrossObjectsAndRestarts) {
    auto manager = Start({std::make_shared<ModeConfig>("story", 3, 10)});
    auto level = manager->GetMode("story")->GetLevel(1);
    EXPECT_FALSE(level->IsRewarded());
    int writes = data->writes;
    level->ClaimRewards();
    level->ClaimRewards();
    // Two calls give one write: the second finds the level already rewarded.
    EXPECT_EQ(data->writes, writes + 1);
    EXPECT_TRUE(level->IsRewarded());

    // A second lookup of the same level, which shows that the flag does not live in the first
    // object.
    auto again = manager->GetMode("story")->GetLevel(1);
    EXPECT_TRUE(again->IsRewarded());
    writes = data->writes;
    again->ClaimRewards();
    EXPECT_EQ(data->writes, writes);

    auto restarted = std::make_unique<LevelManager>(data, config);  // the next run reads the record
    auto task = restarted->Initialize();
    ASSERT_TRUE(EconomyTest::Finish(task));
    auto reread = restarted->GetMode("story")->GetLevel(1);
    EXPECT_TRUE(reread->IsRewarded());
    // Counted again after the restart, so that a write made during initialisation would not be
    // mistaken for one by the claim.
    writes = data->writes;
    reread->ClaimRewards();
    EXPECT_EQ(data->writes, writes);
    // Level 0 was never claimed: the flag belongs to one level and not to the mode.
    EXPECT_FALSE(restarted->GetMode("story")->GetLevel(0)->IsRewarded());
}

// With three levels the valid indices are 0 to 2, so 3 is the first one past the end.
TEST_F(LevelProgress, UnknownModesIndicesAndDuplicatesAreRefused) {
    auto manager = Start({std::make_shared<ModeConfig>("story", 1, 3)});
    EXPECT_THROW((void)manager->GetMode("pvp"), std::out_of_range);
    EXPECT_THROW((void)manager->GetMode("story")->GetLevel(3), std::out_of_range);
    EXPECT_THROW((void)manager->GetMode("story")->GetLevel(-1), std::out_of_range);

    // A separate configuration, so the one used by the running manager is left alone.
    ManagerConfig twice;
    twice.modes = {std::make_shared<ModeConfig>("story", 1, 3), std::make_shared<ModeConfig>("story", 2, 3)};
    // Two modes with the same id are refused by the constructor, before any initialisation, even
    // though their start counts differ.
    EXPECT_THROW(LevelManager(data, twice), std::invalid_argument);
}

// Works on the data class directly. With no mode configuration involved, nothing fills in start
// levels, and a mode without a record stays without one until something is unlocked.
TEST_F(LevelProgress, ReadsWithoutRecordsAnswerDefaultsAndWriteNothing) {
    data->store->SetString("level_manager_data", R"({"modes":{"other":{"is_unlocked":true,"levels":null}}})");
    LevelManagerData progress(data);
    auto task = progress.Initialize();
    ASSERT_TRUE(EconomyTest::Finish(task));
    const int writes = data->writes;
    // A null list counts as no open levels, while the mode's flag beside it is still honoured.
    EXPECT_EQ(progress.GetUnlockedLevels("other"), 0);
    EXPECT_TRUE(progress.IsModeUnlocked("other"));
    EXPECT_FALSE(progress.IsModeUnlocked("story"));
    EXPECT_EQ(progress.GetStars("story", 4), 0);
    // A negative index answers 0 here, whereas GetLevel() on a mode throws for it.
    EXPECT_EQ(progress.GetScores("other", -1), 0);
    EXPECT_EQ(data->writes, writes);

    progress.UnlockLevels("story", -1);  // the mode and an empty list only
    // Index -1 asks for zero levels, so "story" gets an empty list. The null list of "other" is
    // written back unchanged.
    EXPECT_EQ(data->Text("level_manager_data"),
              R"({"modes":{"other":{"is_unlocked":true,"levels":null},"story":{"is_unlocked":false,"levels":[]}}})");
}

TEST_F(LevelProgress, ADamagedRecordFallsBackToAFreshOneAndIsKeptAside) {
    // Created before Start(), so that messages logged while the record is read are captured.
    engine::ConsoleCapture capture;
    data->store->SetString("level_manager_data", R"({"modes":{"story":{"levels":[{"stars":"three"}]}}})");
    auto manager = Start({std::make_shared<ModeConfig>("story", 2, 5)});
    // The stars are text where a number is expected. The record is given up and the two configured
    // start levels apply.
    EXPECT_EQ(manager->GetMode("story")->UnlockedLevels(), 2);
    EXPECT_GE(capture.Count(engine::LogLevel::Error) + capture.Count(engine::LogLevel::Warning), 1u);
}

using LevelProgressConfig = testsupport::ProcessTest;

// Loads the configuration shipped with the game and runs it through its own initializer, so an
// edit to that asset can make this test fail.
TEST_F(LevelProgressConfig, TheBundledConfigurationBuildsTheStoryMode) {
    engine::ConsoleCapture capture;
    // The types are registered before the load, which has to turn the asset into one of them.
    RegisterEconomyConfigTypes(TANKS_ASSET_DIR);
    ConfigAssetDatabase database(std::filesystem::path(TANKS_ASSET_DIR) / "config" / "economy");
    auto config = database.Load<Internal::ScriptableLevelManagerConfigImpl>("level_manager");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(config->Service().ServiceName(), "Orvane.ILevelManager");
    ASSERT_EQ(config->DependentServices().size(), 1u);
    ASSERT_EQ(config->Modes().size(), 1u);
    const auto& story = *config->Modes()[0];
    EXPECT_EQ(story.Mode(), "story");
    EXPECT_EQ(story.UnlockedLevels(), 1);
    // The last index, so the story has six levels.
    EXPECT_EQ(story.MaxLevel(), 5);
    auto rewards = story.GetLevel(0)->Rewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->Id(), "levelcompleted_reward");
    EXPECT_EQ(rewards[0]->Amount(), 1);

    auto data = std::make_shared<CountingDataManager>();
    // Supplies the single dependency counted above, passed as the interface and not as the fake's
    // own type.
    auto initializer = config->CreateInitializer({ServiceInstance(std::static_pointer_cast<IDataManager>(data))});
    auto task = initializer->Initialize();
    ASSERT_TRUE(EconomyTest::Finish(task));
    auto manager = initializer->Instance().Get<ILevelManager>();
    EXPECT_EQ(manager->GetMode("story")->UnlockedLevels(), 1);
    // Only level 0 is open in this new store, yet the rewards of the closed level 3 can be read.
    EXPECT_EQ(manager->GetMode("story")->GetLevel(3)->Rewards().size(), 1u);
}

// Steps the button through no level, an open one and a closed one, with the same view and callback
// throughout.
TEST_F(LevelProgress, ALevelButtonShowsItsLevelAndPressesOnlyWhenOpen) {
    auto manager = Start({std::make_shared<ModeConfig>("story", 2, 5)});
    engine::GameObject& root = engine::GameObject::Create("LevelButton");
    engine::GameObject& open = engine::GameObject::Create("Open", &root.GetTransform());
    engine::GameObject& closed = engine::GameObject::Create("Closed", &root.GetTransform());
    auto& text = engine::GameObject::Create("Text", &root.GetTransform()).AddComponent<engine::UIText>();
    auto& button = root.AddComponent<engine::Button>();
    // Built inactive, as a template is, so the parts are set before the component is created.
    root.SetActive(false);
    auto& view = root.AddComponent<LevelButton>();
    view.SetParts(&open, &closed, &text, &button);
    int presses = 0;
    view.SetPressedCallback([&] { ++presses; });
    // Activated last, when the parts and the callback are in place.
    root.SetActive(true);

    // No model: closed, no number, and a click does nothing.
    EXPECT_FALSE(open.ActiveSelf());
    EXPECT_TRUE(closed.ActiveSelf());
    EXPECT_EQ(text.Text(), "");
    button.Click();
    EXPECT_EQ(presses, 0);

    view.SetModel(manager->GetMode("story")->GetLevel(0));
    // The label counts from one: index 0 shows "1".
    EXPECT_EQ(text.Text(), "1");
    EXPECT_TRUE(open.ActiveSelf());
    EXPECT_FALSE(closed.ActiveSelf());
    EXPECT_TRUE(button.Interactable());
    button.Click();
    EXPECT_EQ(presses, 1);

    // Two levels are open, so index 3 is closed. It still shows its number, "4", but cannot be
    // pressed.
    view.SetModel(manager->GetMode("story")->GetLevel(3));
    EXPECT_EQ(text.Text(), "4");
    EXPECT_FALSE(open.ActiveSelf());
    EXPECT_TRUE(closed.ActiveSelf());
    EXPECT_FALSE(button.Interactable());
    button.SetInteractable(true);  // even a pressable button does not report a closed level
    button.Click();
    EXPECT_EQ(presses, 1);
}

}  // namespace
