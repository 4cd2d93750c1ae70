/*
 * Plays the opening of the game frame by frame inside the test process and checks which scene the
 * player ends up in. The fixture clears the process-wide locator and the saved level record, a
 * test may then store a record of its own, and after that the splash load is queued. Scenes are
 * found by polling for their component type between frames. Reasons for failed loads collect in a
 * list that has to stay empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "game/GameBoot.h"
#include "gameplay/contracts/ILevelService.h"
#include "platform/core/Console.h"
#include "platform/core/PreferenceStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "screens/level/LevelScene.h"
#include "screens/menu/MenuScene.h"
#include "screens/splash/SplashScene.h"
#include "support/ProcessState.h"

namespace {

namespace Ext = Orvane::ServiceLocatorExtensions;
const std::filesystem::path AssetDir = TANKS_ASSET_DIR;

// The executable's road from the splash, on the shipped assets.
class GameRoadTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        Orvane::ServiceLocator::Instance().Clear();
        // The presence of this record is what separates the two tests: without it the road leads
        // straight to a level, with it to the menu. One left in the store would break the
        // first-run test.
        engine::PreferenceStore::Default().DeleteKey("level_data");
        engine::RenderSystem::SetTargetSize({1280, 720});
    }

    void StartAtTheSplash() {
        App::GameBoot::RegisterScenes(AssetDir, [this](const std::string& reason) { failures.push_back(reason); });
        engine::Forget(engine::SceneManager::LoadSceneAsync(App::SplashScene::SceneName));
    }

    template <class T>
    T* RunUntilFound(int limit = 900) {
        // The search comes before the frame, so an object that already exists costs no frame. The
        // default limit of 900 frames is 15 s of game time; after that the caller gets null and
        // must check it.
        for (int frame = 0; frame < limit; ++frame) {
            if (T* found = engine::FindFirstObjectByType<T>()) return found;
            engine::FrameLoop::RunFrame(1.0f / 60.0f);
        }
        return nullptr;
    }

    static std::shared_ptr<App::ILevelService> Levels() {
        return Ext::Resolve<App::ILevelService>(Orvane::ServiceLocator::Instance());
    }

    engine::ConsoleCapture quiet;
    std::vector<std::string> failures;
};

TEST_F(GameRoadTest, AFirstRunSkipsTheMenuAndOpensTheFirstStoryLevel) {
    StartAtTheSplash();
    App::LevelScene* level = RunUntilFound<App::LevelScene>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Level(), 0);
    EXPECT_EQ(engine::FindFirstObjectByType<App::MenuScene>(), nullptr);
    EXPECT_TRUE(failures.empty());
}

TEST_F(GameRoadTest, ALaterRunOpensTheMenuWhoseDoublePlayOpensTheFirstOpenLevelOnce) {
    engine::PreferenceStore::Default().SetString("level_data", R"({"currentLevel":5,"currentLevelId":7})");
    StartAtTheSplash();
    App::MenuScene* menu = RunUntilFound<App::MenuScene>();
    ASSERT_NE(menu, nullptr);
    for (int frame = 0; frame < 120; ++frame) engine::FrameLoop::RunFrame(1.0f / 60.0f);  // the fade ends
    // Taken before the presses, so the check below is relative: a reading of 7 has to become 8,
    // while two starts would make it 9.
    const int starts = Levels()->CurrentLevelId();
    menu->OnPlayButtonPressed();
    menu->OnPlayButtonPressed();
    App::LevelScene* level = RunUntilFound<App::LevelScene>();
    ASSERT_NE(level, nullptr);
    // Five more seconds of frames give a second load, had the second press queued one, the time to
    // replace the scene and change the pointer compared below.
    for (int frame = 0; frame < 300; ++frame) engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(level->Level(), 5);
    EXPECT_EQ(Levels()->CurrentLevelId(), starts + 1) << "one level start, not two";
    EXPECT_EQ(engine::FindFirstObjectByType<App::LevelScene>(), level) << "no second load replaced it";
    EXPECT_TRUE(failures.empty());
}

}  // namespace
