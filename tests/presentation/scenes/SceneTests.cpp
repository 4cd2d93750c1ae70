/*
 * Loads small registered scenes through the scene manager and checks the order of cover, load,
 * initializer and uncover, including after failures and with overlapping requests. SetUp registers
 * builders that log their run and create a root component, which is what a load looks for by type.
 * The first tests use a transition that merely logs; the later ones use the real fade and read its
 * overlay image. Loads and fades advance with frames, so RunUntil drives them before a result is
 * read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../PresentationFixture.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "presentation/scenes/SceneManager.h"
#include "presentation/scenes/SceneManagerConfigs.h"
#include "presentation/scenes/SceneTransitions.h"
#include "presentation/scenes/TransitionLayer.h"

namespace {

using presentation_testing::PresentationFixture;

// Empty marker types: a load names one of them to say which root it expects in the scene.
struct MenuRoot final : engine::Component {};
struct OtherRoot final : engine::Component {};

class SceneTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        // The builder runs when the scene is loaded, not here, so its log entry marks the moment
        // of the load.
        engine::SceneManager::Register("MenuScene", [this] {
            log.push_back("load MenuScene");
            engine::GameObject::Create("Menu").AddComponent<MenuRoot>();
        });
        engine::SceneManager::Register("OtherScene", [this] {
            log.push_back("load OtherScene");
            engine::GameObject::Create("Other").AddComponent<OtherRoot>();
        });
    }

    // A transition that logs and completes at once.
    std::shared_ptr<Orvane::ISceneTransition> LoggingTransition() {
        return std::make_shared<Orvane::ActionSceneTransition>(
            [this] {
                log.push_back("begin");
                return engine::CompletedTask();
            },
            [this] {
                log.push_back("end");
                return engine::CompletedTask();
            });
    }

    // Returns -1 when there is no image, a value no real alpha has, so a missing overlay cannot
    // pass for a transparent one.
    static float Alpha() {
        engine::Image* image = Orvane::TransitionLayer::GetInstance().GetImage();
        return image != nullptr ? image->GetColor().a : -1.0f;
    }
    // Looks at whether the image is active, not at its alpha.
    static bool Covering() {
        engine::Image* image = Orvane::TransitionLayer::GetInstance().GetImage();
        return image != nullptr && image->GetGameObject().ActiveSelf();
    }

    // Stops after the limit, so a task that never ends fails the next check instead of hanging the
    // test run.
    template <class T>
    static void RunUntil(const engine::Task<T>& task, int limit = 200) {
        for (int i = 0; i < limit && !task.IsCompleted(); ++i) Frames(1);
    }

    std::vector<std::string> log;
};

TEST_F(SceneTest, ALoadRunsBeginLoadInitializerEndInOrder) {
    Orvane::SceneManager scenes(LoggingTransition());
    auto task = scenes.LoadScene<MenuRoot>("MenuScene", [this](MenuRoot&) {
        log.push_back("initialize");
        return engine::CompletedTask();
    });
    RunUntil(task);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "load MenuScene", "initialize", "end"}));

    log.clear();
    // The shorter form without an initializer goes through the same steps, with none between load
    // and end.
    auto plain = Orvane::SceneManagerExtensions::LoadScene<OtherRoot>(scenes, "OtherScene");
    RunUntil(plain);
    EXPECT_TRUE(plain.Result());
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "load OtherScene", "end"}));
}

TEST_F(SceneTest, FailedLoadsStillUncoverTheScreen) {
    Orvane::SceneManager scenes(LoggingTransition());
    // The scene exists and is loaded, but its root is a MenuRoot, so the search for OtherRoot
    // fails and the exception names the sceneName argument.
    auto missing = scenes.LoadScene<OtherRoot>("MenuScene", nullptr);
    RunUntil(missing);
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), std::invalid_argument);
    try {
        missing.Result();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("sceneName"), std::string::npos);
    }
    EXPECT_EQ(log.back(), "end");

    log.clear();
    // Here the root is found and the initializer fails. Its exception reaches the caller
    // unchanged, after the transition has ended.
    auto failing = scenes.LoadScene<MenuRoot>("MenuScene", [](MenuRoot&) {
        return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("bad init")));
    });
    RunUntil(failing);
    EXPECT_THROW(failing.Result(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "load MenuScene", "end"}));

    log.clear();
    // No builder has this name, so nothing is loaded, but begin has already run and end must still
    // follow.
    auto unknown = scenes.LoadScene<MenuRoot>("NoScene", nullptr);
    RunUntil(unknown);
    EXPECT_TRUE(unknown.IsFaulted());
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(SceneTest, ALoadAskedWhileOneRunsWaitsForIt) {
    Orvane::SceneManager scenes(LoggingTransition());
    auto first = scenes.LoadScene<MenuRoot>("MenuScene", [this](MenuRoot&) -> engine::Task<> {
        log.push_back("initialize menu");
        // Keeps the first load busy across several frames, so the second is certain to be asked
        // for while it runs.
        co_await engine::Delay(0.1f);
    });
    auto second = Orvane::SceneManagerExtensions::LoadScene<OtherRoot>(scenes, "OtherScene");
    RunUntil(second);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_FALSE(first.Result());  // its scene was replaced by the second load meanwhile
    EXPECT_TRUE(second.Result());
    // The second begin comes after the first end: the loads run one after the other and do not
    // mix.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "load MenuScene", "initialize menu", "end", "begin",
                                             "load OtherScene", "end"}));
}

TEST_F(SceneTest, TheFadeCoversTheLoadAndLiftsAfterTheInitializer) {
    auto config = std::make_shared<Orvane::ScriptableSceneTransitionFadeConfig>(0.2f);
    Orvane::SceneManager scenes(config->Create());
    std::vector<float> seen;
    // Takes the place of the builder from SetUp, so that the alpha is read at the moment of the
    // load.
    engine::SceneManager::Register("MenuScene", [&seen] {
        seen.push_back(Alpha());
        engine::GameObject::Create("Menu").AddComponent<MenuRoot>();
    });
    auto task = scenes.LoadScene<MenuRoot>("MenuScene", [&seen](MenuRoot&) -> engine::Task<> {
        seen.push_back(Alpha());
        co_await engine::Delay(0.1f);
        // Read again after the delay: the cover has to hold until the initializer has finished,
        // not just until it has started.
        seen.push_back(Alpha());
    });
    RunUntil(task);
    ASSERT_TRUE(task.IsCompleted());
    // Exactly 1 in the three places, so the fade in had finished before the load began.
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Covering());
    // The overlay survives the load.
    EXPECT_NE(Orvane::TransitionLayer::GetInstance().GetImage(), nullptr);
}

TEST_F(SceneTest, AStoppedFadeCompletesItsWaiterAndTheNextStartsWhereItStood) {
    engine::Task<> in = Orvane::TransitionLayer::FadeIn(1.0f);
    // Stops the fade somewhere in the middle. The bounds below are wide, so the exact frame time
    // does not matter.
    Frames(30);
    const float partial = Alpha();
    EXPECT_GT(partial, 0.2f);
    EXPECT_LT(partial, 0.8f);
    engine::Task<> out = Orvane::TransitionLayer::FadeOut(1.0f);
    // Starting the fade out stops the running one and completes its task at once, so a caller
    // waiting on it is not left hanging.
    EXPECT_TRUE(in.IsCompleted());
    Frames(1);
    // One frame later the alpha is just below where it stood; a fade that started from 1 would be
    // above it.
    EXPECT_LT(Alpha(), partial);
    EXPECT_GT(Alpha(), 0.0f);
    RunUntil(out);
    EXPECT_FALSE(Covering());

    // A fade out on an idle overlay runs 0 to 0 and leaves the image inactive.
    engine::Task<> idle = Orvane::TransitionLayer::FadeOut(0.1f);
    RunUntil(idle);
    EXPECT_TRUE(idle.IsCompleted());
    EXPECT_FALSE(Covering());

    // Fade around a failing action still fades out before the failure arrives.
    engine::Task<> around = Orvane::TransitionLayer::Fade(
        0.1f, [] { return engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("action"))); });
    RunUntil(around);
    EXPECT_THROW(around.Result(), std::runtime_error);
    EXPECT_FALSE(Covering());
}

TEST_F(SceneTest, TheFadeTakesPressesWhileItCovers) {
    engine::Task<> in = Orvane::TransitionLayer::FadeIn(0.05f);
    RunUntil(in);
    // The overlay takes the hit while it covers the screen, so presses do not reach what lies
    // beneath.
    EXPECT_NE(engine::UISystem::RaycastAt({10.0f, 10.0f}), nullptr);
    engine::Task<> out = Orvane::TransitionLayer::FadeOut(0.05f);
    RunUntil(out);
    // After the fade out the image is inactive, and the same point hits nothing.
    EXPECT_EQ(engine::UISystem::RaycastAt({10.0f, 10.0f}), nullptr);
}

}  // namespace
