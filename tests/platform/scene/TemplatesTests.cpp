#include <gtest/gtest.h>

#include <stdexcept>

#include "SceneFixture.h"
#include "platform/core/Console.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace scene_test {
namespace {

using engine::GameObject;
using engine::Instantiate;
using engine::Ref;
using engine::Templates;
using engine::Vector3;
using Strings = std::vector<std::string>;

using TemplatesTest = SceneTest;

// Reads, in Awake, a value that the template sets after adding the component, the way a
// designer's values are in place before creation hooks run.
class Player : public engine::Component {
public:
    explicit Player(std::vector<std::string>& log) : _log(log) {}
    std::string clip;

protected:
    void Awake() override { _log.push_back("Awake with " + clip); }

private:
    std::vector<std::string>& _log;
};

class Dialog : public engine::Component {};

TEST_F(TemplatesTest, InstantiateBuildsACopyUnderParentAndAwakesAfterTheBuild) {
    int builds = 0;
    Templates::Register("OV/Prefabs/Auxiliary/AudioPlayer", [&](GameObject& root) {
        ++builds;
        root.AddComponent<Player>(log).clip = "menu";
        root.GetTransform().SetLocalPosition({1, 2, 3});
        GameObject& image = GameObject::Create("Image", &root.GetTransform());
        image.AddComponent<Recorder>(log);
        image.SetActive(false);  // waits for its activation
    });
    GameObject& parent = GameObject::Create("Canvas");
    parent.GetTransform().SetLocalPosition({10, 0, 0});

    GameObject& first = Instantiate("OV/Prefabs/Auxiliary/AudioPlayer", &parent.GetTransform());
    GameObject& second = Instantiate("OV/Prefabs/Auxiliary/AudioPlayer");

    EXPECT_EQ(builds, 2);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.Name(), "AudioPlayer");
    EXPECT_EQ(first.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(first.GetTransform().LocalPosition(), (Vector3{1, 2, 3})) << "template placement kept as local";
    EXPECT_EQ(first.GetTransform().Position(), (Vector3{11, 2, 3}));
    EXPECT_EQ(log, (Strings{"Awake with menu", "Awake with menu"}));

    log.clear();
    first.GetTransform().GetChild(0).GetGameObject().SetActive(true);
    EXPECT_EQ(log, (Strings{"Image.R:Awake", "Image.R:OnEnable"}));
}

TEST_F(TemplatesTest, TypeTemplatesAnswerTheRootComponentAndMatchExactType) {
    Templates::RegisterType<Dialog>("InfoDialog", [](GameObject& root) { root.AddComponent<Dialog>(); });
    Dialog& dialog = Instantiate<Dialog>();
    EXPECT_EQ(dialog.GetGameObject().Name(), "InfoDialog");
    EXPECT_THROW((void)Instantiate<Player>(), std::invalid_argument);

    Templates::RegisterType<Player>("Broken", [](GameObject&) {});
    EXPECT_THROW((void)Instantiate<Player>(), std::logic_error);
}

TEST_F(TemplatesTest, UnknownPathIsAnErrorNamingIt) {
    try {
        (void)Instantiate("OV/Prefabs/Auxiliary/Missing");
        FAIL() << "expected an exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("OV/Prefabs/Auxiliary/Missing"), std::string::npos);
    }
}

TEST_F(TemplatesTest, ThrowingBuilderLeavesNothingBehind) {
    Ref<GameObject> partial;
    Templates::Register("Bad", [&](GameObject& root) {
        partial = root;
        root.AddComponent<Recorder>(log);
        throw std::runtime_error("designer data broken");
    });
    GameObject& parent = GameObject::Create("Parent");
    EXPECT_THROW((void)Instantiate("Bad", &parent.GetTransform()), std::runtime_error);
    EXPECT_FALSE(partial);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(log.empty()) << "nothing of it awoke";
}

class FailsToAwake : public engine::Component {
protected:
    void Awake() override { throw std::runtime_error("Cannot find the requested service: App.ILevelService"); }
};

TEST_F(TemplatesTest, AwakeFailureIsLoggedAndTheCopyStays) {
    Templates::Register("LevelView", [&](GameObject& root) {
        root.AddComponent<FailsToAwake>();
        root.AddComponent<Recorder>(log);
    });
    engine::ConsoleCapture console;
    GameObject& copy = Instantiate("LevelView");
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Awake of \"LevelView\": Cannot find the requested service"));
    EXPECT_EQ(log, (Strings{"LevelView.R:Awake", "LevelView.R:OnEnable"})) << "the other components still awake";
    EXPECT_TRUE(copy.IsAlive());
}

TEST_F(TemplatesTest, ObjectActivatedByABuilderAwakesWithThatBuild) {
    GameObject& waiting = GameObject::Create("Waiting");
    waiting.SetActive(false);
    waiting.AddComponent<Recorder>(log);
    Templates::Register("Activator", [&](GameObject&) {
        waiting.SetActive(true);
        log.push_back("built");
    });
    Instantiate("Activator");
    EXPECT_EQ(log, (Strings{"built", "Waiting.R:Awake", "Waiting.R:OnEnable"}));
}

TEST_F(TemplatesTest, InstantiateDuringAwakeAndNestedTemplatesWork) {
    Templates::Register("Inner", [&](GameObject& root) { root.AddComponent<Recorder>(log, "Inner"); });
    Templates::Register("Outer", [&](GameObject& root) {
        root.AddComponent<Recorder>(log, "Outer");
        Instantiate("Inner", &root.GetTransform());  // awakes with the outer copy, after its build
        log.push_back("built");
    });
    Instantiate("Outer");
    EXPECT_EQ(log, (Strings{"built", "Outer.Outer:Awake", "Outer.Outer:OnEnable", "Inner.Inner:Awake",
                            "Inner.Inner:OnEnable"}));
}

}  // namespace
}  // namespace scene_test
