/*
 * Checks how SceneManager swaps scenes. Builders are registered under a name, LoadSceneAsync
 * queues a load, and the next Frame carries it out at its end. The returned task completes one
 * frame later, so tests run Frame twice before they expect an awaiting routine to go on. Other
 * tests cover objects that outlive a load, failing loads, type lookup and the reset between tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "SceneFixture.h"
#include "platform/core/Task.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace scene_test {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;
using Strings = std::vector<std::string>;

using SceneManagerTest = SceneTest;

// An empty type that gives the lookups something to find.
class Root : public engine::Component {};

TEST_F(SceneManagerTest, LoadReplacesTheSceneOldHooksFirstAndCompletesNextFrame) {
    SceneManager::Register("MenuScene", [&] {
        GameObject::Create("Menu").AddComponent<Recorder>(log);
        log.push_back("menu built");
    });
    SceneManager::Register("LevelScene", [&] { GameObject::Create("Level").AddComponent<Recorder>(log); });

    engine::Task<> menu = SceneManager::LoadSceneAsync("MenuScene");
    EXPECT_TRUE(log.empty()) << "nothing happens before the frame ends";
    Frame();
    // The builder finishes before any Awake runs, although the component was added earlier, so
    // hooks see the complete scene.
    EXPECT_EQ(log, (Strings{"menu built", "Menu.R:Awake", "Menu.R:OnEnable"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
    // The scene is already in place, but its task is finished only in the next frame.
    EXPECT_FALSE(menu.IsCompleted());
    Frame();
    EXPECT_TRUE(menu.IsCompleted());

    log.clear();
    engine::Task<> level = SceneManager::LoadSceneAsync("LevelScene");
    Frame();
    // The old scene still updates in the frame that replaces it, and its destroy hooks are
    // finished before the new scene awakes.
    EXPECT_EQ(log,
              (Strings{"Menu.R:Update", "Menu.R:OnDisable", "Menu.R:OnDestroy", "Level.R:Awake", "Level.R:OnEnable"}));
    Frame();
    EXPECT_TRUE(level.IsCompleted());
    EXPECT_FALSE(level.IsFaulted());
}

engine::Task<> LoadThenMark(std::vector<std::string>& log) {
    co_await SceneManager::LoadSceneAsync("LevelScene");
    // The text records whether the new scene's component could already be found at the moment the
    // routine resumed.
    log.push_back(SceneManager::FindFirstObjectByType<Root>() != nullptr ? "resumed with root" : "resumed");
}

TEST_F(SceneManagerTest, AwaitingRoutineResumesAfterTheNewSceneAwoke) {
    SceneManager::Register("LevelScene", [] { GameObject::Create("Level").AddComponent<Root>(); });
    engine::Task<> routine = LoadThenMark(log);
    Frame();
    // The first frame loads the scene, and only the second resumes the routine.
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (Strings{"resumed with root"}));
    EXPECT_TRUE(routine.IsCompleted());
}

TEST_F(SceneManagerTest, DontDestroyOnLoadKeepsTheWholeHierarchy) {
    SceneManager::Register("A", [] {});
    // Image is a child of the overlay, and marking it keeps the overlay and everything under it.
    GameObject& overlay = GameObject::Create("TransitionLayer");
    GameObject& image = GameObject::Create("Image", &overlay.GetTransform());
    SceneManager::DontDestroyOnLoad(image);  // marks the root it belongs to
    Ref<GameObject> plain(GameObject::Create("Plain"));
    Ref<GameObject> kept(image);
    GameObject& detached = GameObject::Create("Detached", &overlay.GetTransform());
    // Detaching makes it a root of its own without returning it to the scene that loads replace.
    detached.GetTransform().SetParent(nullptr);  // keeps the persistent scene it came from
    Ref<GameObject> keptDetached(detached);

    (void)SceneManager::LoadSceneAsync("A");
    Frame();
    (void)SceneManager::LoadSceneAsync("A");
    // A second load shows that the mark lasts beyond one scene change.
    Frame();
    EXPECT_FALSE(plain);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptDetached);
}

TEST_F(SceneManagerTest, UnknownSceneAndThrowingBuilderFaultTheTask) {
    engine::Task<> unknown = SceneManager::LoadSceneAsync("NoSuchScene");
    // An unknown name faults the task at once, without waiting for a frame.
    ASSERT_TRUE(unknown.IsFaulted());
    try {
        // Result rethrows the stored exception, whose message must name the scene that was asked
        // for.
        unknown.Result();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("NoSuchScene"), std::string::npos);
    }

    Ref<GameObject> partial;
    SceneManager::Register("Broken", [&] {
        // Assigned before the throw, so the test can follow what becomes of the half-built scene.
        partial = GameObject::Create("Half");
        partial->AddComponent<Recorder>(log);
        throw std::runtime_error("bad scene data");
    });
    engine::Task<> broken = SceneManager::LoadSceneAsync("Broken");
    Frame();
    Frame();
    EXPECT_TRUE(broken.IsFaulted());
    EXPECT_FALSE(partial);
    // The partial object was destroyed before it awoke, so its recorder got no hooks at all.
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneManagerTest, FindFirstObjectByTypeSkipsInactiveObjectsAndDisabledComponents) {
    GameObject& inactive = GameObject::Create("Inactive");
    inactive.AddComponent<Root>();
    inactive.SetActive(false);
    GameObject& parentOff = GameObject::Create("ParentOff");
    // The child's own flag stays on; it is hidden only because its parent is switched off next.
    GameObject::Create("Child", &parentOff.GetTransform()).AddComponent<Root>();
    parentOff.SetActive(false);
    // The object is active here, and only the component itself is disabled.
    GameObject::Create("Disabled").AddComponent<Root>().SetEnabled(false);
    EXPECT_EQ(SceneManager::FindFirstObjectByType<Root>(), nullptr);

    GameObject& holder = GameObject::Create("Holder");
    Root& nested = GameObject::Create("Nested", &holder.GetTransform()).AddComponent<Root>();
    Root& later = GameObject::Create("Later").AddComponent<Root>();
    // Both candidates qualify, and the one created first is returned although it sits deeper in a
    // hierarchy.
    EXPECT_EQ(engine::FindFirstObjectByType<Root>(), &nested);
    holder.SetActive(false);
    // Switching off the holder hides the nested component, so the search moves on to the next
    // match.
    EXPECT_EQ(engine::FindFirstObjectByType<Root>(), &later);
}

TEST_F(SceneManagerTest, ResetForTestsEndsPendingLoadsAndClearsEverything) {
    SceneManager::Register("A", [] {});
    Ref<GameObject> object(GameObject::Create("Kept"));
    SceneManager::DontDestroyOnLoad(*object);
    object->AddComponent<Recorder>(log);
    engine::Task<> pending = SceneManager::LoadSceneAsync("A");

    // Works at once, with no frame in between. The queued load ends as a fault, so nothing is left
    // waiting on it.
    SceneManager::ResetForTests();
    EXPECT_TRUE(pending.IsFaulted());
    // Being marked to survive loads does not protect an object from the reset, and its destroy
    // hook still runs.
    EXPECT_FALSE(object);
    EXPECT_EQ(log.back(), "Kept.R:OnDestroy");
    // Registered builders are forgotten too, so names from one test do not reach the next.
    EXPECT_FALSE(SceneManager::IsRegistered("A"));
}

}  // namespace
}  // namespace scene_test
