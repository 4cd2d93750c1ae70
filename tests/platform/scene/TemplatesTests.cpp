/*
 * Registers builders under a path or a component type, instantiates them and checks what comes out
 * and when its hooks run. Instantiate runs the builder on a new root first and wakes the added
 * components after the outermost build has ended. Hooks and builders write into one shared log,
 * and its exact order is compared, so a hook that ran too early shows as a line out of place.
 * Copies made under a Preparation and closed stay without hooks until FinishPrepared, and must
 * then behave like a copy made at that moment. Frames advance only through explicit Frame calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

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
    // Holds the log by reference, so the log has to outlive the component.
    explicit Player(std::vector<std::string>& log) : _log(log) {}
    std::string clip;

protected:
    void Awake() override { _log.push_back("Awake with " + clip); }

private:
    std::vector<std::string>& _log;
};

// Has no behaviour because only its type matters: it is the key under which a type template is
// found.
class Dialog : public engine::Component {};

TEST_F(TemplatesTest, InstantiateBuildsACopyUnderParentAndAwakesAfterTheBuild) {
    int builds = 0;
    // The builder is kept and runs again for each Instantiate, so whatever it captures by
    // reference must still exist at those later calls.
    Templates::Register("OV/Prefabs/Auxiliary/AudioPlayer", [&](GameObject& root) {
        ++builds;
        // The clip is set after AddComponent has returned. If Awake ran inside AddComponent, the
        // log line would lack "menu".
        root.AddComponent<Player>(log).clip = "menu";
        root.GetTransform().SetLocalPosition({1, 2, 3});
        GameObject& image = GameObject::Create("Image", &root.GetTransform());
        image.AddComponent<Recorder>(log);
        image.SetActive(false);  // waits for its activation
    });
    GameObject& parent = GameObject::Create("Canvas");
    // The offset keeps local and world apart: local (1, 2, 3) under a parent at (10, 0, 0) must
    // read as world (11, 2, 3).
    parent.GetTransform().SetLocalPosition({10, 0, 0});

    GameObject& first = Instantiate("OV/Prefabs/Auxiliary/AudioPlayer", &parent.GetTransform());
    GameObject& second = Instantiate("OV/Prefabs/Auxiliary/AudioPlayer");

    EXPECT_EQ(builds, 2);
    EXPECT_NE(&first, &second);
    // The copy takes the last part of the template path as its name.
    EXPECT_EQ(first.Name(), "AudioPlayer");
    EXPECT_EQ(first.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(first.GetTransform().LocalPosition(), (Vector3{1, 2, 3})) << "template placement kept as local";
    EXPECT_EQ(first.GetTransform().Position(), (Vector3{11, 2, 3}));
    // One line per copy. The Recorder on the inactive Image has added nothing yet.
    EXPECT_EQ(log, (Strings{"Awake with menu", "Awake with menu"}));

    log.clear();
    // Image is the root's one child, hence index 0. Its first activation runs the held-back Awake
    // and then OnEnable.
    first.GetTransform().GetChild(0).GetGameObject().SetActive(true);
    EXPECT_EQ(log, (Strings{"Image.R:Awake", "Image.R:OnEnable"}));
}

TEST_F(TemplatesTest, TypeTemplatesAnswerTheRootComponentAndMatchExactType) {
    // The string here names the copy; the lookup goes by the type argument, as the call below
    // passes no name.
    Templates::RegisterType<Dialog>("InfoDialog", [](GameObject& root) { root.AddComponent<Dialog>(); });
    Dialog& dialog = Instantiate<Dialog>();
    EXPECT_EQ(dialog.GetGameObject().Name(), "InfoDialog");
    // Dialog's template must not answer for Player, although both derive from Component.
    EXPECT_THROW((void)Instantiate<Player>(), std::invalid_argument);

    // This builder adds no Player, so there is no component to return a reference to. The template
    // was found but broke its promise, which is a logic_error.
    Templates::RegisterType<Player>("Broken", [](GameObject&) {});
    EXPECT_THROW((void)Instantiate<Player>(), std::logic_error);
}

TEST_F(TemplatesTest, UnknownPathIsAnErrorNamingIt) {
    try {
        (void)Instantiate("OV/Prefabs/Auxiliary/Missing");
        // Reached when the call did not throw. A try block is used because the message text is
        // checked as well as the type.
        FAIL() << "expected an exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("OV/Prefabs/Auxiliary/Missing"), std::string::npos);
    }
}

TEST_F(TemplatesTest, ThrowingBuilderLeavesNothingBehind) {
    Ref<GameObject> partial;
    Templates::Register("Bad", [&](GameObject& root) {
        // A Ref lets the test ask after the throw whether the half-built root still exists, which
        // a plain pointer could not answer.
        partial = root;
        root.AddComponent<Recorder>(log);
        // Thrown after a component was added, so the cleanup has a Recorder to discard without
        // running its hooks.
        throw std::runtime_error("designer data broken");
    });
    GameObject& parent = GameObject::Create("Parent");
    // The builder's own exception reaches the caller with its type unchanged.
    EXPECT_THROW((void)Instantiate("Bad", &parent.GetTransform()), std::runtime_error);
    EXPECT_FALSE(partial);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(log.empty()) << "nothing of it awoke";
}

// Throws from its hook so that the effect on its neighbours on the same object can be seen.
class FailsToAwake : public engine::Component {
protected:
    void Awake() override { throw std::runtime_error("Cannot find the requested service: App.ILevelService"); }
};

TEST_F(TemplatesTest, AwakeFailureIsLoggedAndTheCopyStays) {
    Templates::Register("LevelView", [&](GameObject& root) {
        // The failing component comes first. The Recorder lines can then appear only if waking
        // goes on past the exception.
        root.AddComponent<FailsToAwake>();
        root.AddComponent<Recorder>(log);
    });
    // Created before Instantiate, because the error is written during that call.
    engine::ConsoleCapture console;
    GameObject& copy = Instantiate("LevelView");
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Awake of \"LevelView\": Cannot find the requested service"));
    EXPECT_EQ(log, (Strings{"LevelView.R:Awake", "LevelView.R:OnEnable"})) << "the other components still awake";
    EXPECT_TRUE(copy.IsAlive());
}

TEST_F(TemplatesTest, ObjectActivatedByABuilderAwakesWithThatBuild) {
    GameObject& waiting = GameObject::Create("Waiting");
    // Deactivated before the Recorder is added, so its Awake is still pending when the builder
    // activates the object.
    waiting.SetActive(false);
    waiting.AddComponent<Recorder>(log);
    Templates::Register("Activator", [&](GameObject&) {
        // Waiting is not part of the template, yet activating it during a build puts its hooks
        // after that build, so "built" is logged first.
        waiting.SetActive(true);
        log.push_back("built");
    });
    Instantiate("Activator");
    EXPECT_EQ(log, (Strings{"built", "Waiting.R:Awake", "Waiting.R:OnEnable"}));
}

TEST_F(TemplatesTest, InstantiateDuringAwakeAndNestedTemplatesWork) {
    // The second argument replaces the default R in the log lines, giving "Inner.Inner:Awake" for
    // the object and component both called Inner.
    Templates::Register("Inner", [&](GameObject& root) { root.AddComponent<Recorder>(log, "Inner"); });
    Templates::Register("Outer", [&](GameObject& root) {
        root.AddComponent<Recorder>(log, "Outer");
        Instantiate("Inner", &root.GetTransform());  // awakes with the outer copy, after its build
        log.push_back("built");
    });
    Instantiate("Outer");
    // The inner Instantiate returned before "built" was logged, but its hooks still wait for the
    // outer build and follow the order in which the components were added.
    EXPECT_EQ(log, (Strings{"built", "Outer.Outer:Awake", "Outer.Outer:OnEnable", "Inner.Inner:Awake",
                            "Inner.Inner:OnEnable"}));
}

// Runs an action from its first Update, as a pool hands out an object during a level's step.
class Trigger : public engine::Component {
public:
    explicit Trigger(std::function<void()> action) : _action(std::move(action)) {}

protected:
    void Update() override {
        // The action is emptied before it is called, so it runs once although Update runs again in
        // the next frame.
        if (_action) std::exchange(_action, nullptr)();
    }

private:
    std::function<void()> _action;
};

// A copy made ahead and put in play must be the copy made at that moment: the same hooks in the
// same order (a build awakes in the order components were added, not object by object), the same
// place in the update walk, and no update in the frame it joins.
TEST_F(TemplatesTest, PreparedCopyFinishedLaterIsACopyMadeThen) {
    Templates::Register("Unit", [&](GameObject& root) {
        root.AddComponent<Recorder>(log, "body");
        GameObject& look = GameObject::Create("Look", &root.GetTransform());
        look.AddComponent<Recorder>(log, "look");
        GameObject& shield = GameObject::Create("Shield", &root.GetTransform());
        shield.AddComponent<Recorder>(log, "shield");
        shield.SetActive(false);
        // Added to the root after the children exist, so the two possible orders differ: by
        // addition it is body, look, brain; object by object it would be body, brain, look.
        root.AddComponent<Recorder>(log, "brain");
    });
    // Plays one scenario and returns its log. The copy is made either ahead of time and finished
    // in Before's Update, or made in that Update; the rest is the same for both.
    const auto run = [&](bool prepared) {
        log.clear();
        GameObject* copy = nullptr;
        if (prepared) {
            // The Preparation covers the Instantiate alone. Before and After are created once it
            // is gone and wake normally.
            engine::Preparation preparation;
            copy = &Instantiate("Unit");
            preparation.Close(*copy);
            EXPECT_TRUE(engine::IsPrepared(*copy));
        }
        GameObject& before = GameObject::Create("Before");
        before.AddComponent<Recorder>(log);
        // Runs in Before's Update, after Before's Recorder and ahead of After's, so the copy joins
        // in the middle of the update walk.
        before.AddComponent<Trigger>([&] {
            if (prepared) {
                engine::FinishPrepared(*copy);
            } else {
                copy = &Instantiate("Unit");
            }
        });
        GameObject& after = GameObject::Create("After");
        after.AddComponent<Recorder>(log);
        Frame();  // the copy joins during this walk
        Frame();
        EXPECT_FALSE(engine::IsPrepared(*copy));
        // Child 1 is Shield, the second object created under the root. It was built inactive, so
        // its hooks come only now.
        copy->GetTransform().GetChild(1).GetGameObject().SetActive(true);
        // Copied before the objects are destroyed, so hooks run by the teardown stay out of the
        // comparison.
        const Strings seen = log;
        engine::Destroy(*copy);
        engine::Destroy(before);
        engine::Destroy(after);
        Frame();
        return seen;
    };
    const Strings made = run(false);
    // The first frame shows the copy's hooks between Before's and After's updates, with no update
    // of its own. In the second frame it updates after both, and there object by object: body,
    // brain, then look.
    EXPECT_EQ(made, (Strings{"Before.R:Awake", "Before.R:OnEnable", "After.R:Awake", "After.R:OnEnable",
                             "Before.R:Update", "Unit.body:Awake", "Unit.body:OnEnable", "Look.look:Awake",
                             "Look.look:OnEnable", "Unit.brain:Awake", "Unit.brain:OnEnable", "After.R:Update",
                             "Before.R:Update", "After.R:Update", "Unit.body:Update", "Unit.brain:Update",
                             "Look.look:Update", "Shield.shield:Awake", "Shield.shield:OnEnable"}));
    EXPECT_EQ(run(true), made);
}

TEST_F(TemplatesTest, PreparedCopyWaitsWithoutHooksAndMayGoUnused) {
    Templates::Register("Unit", [&](GameObject& root) { root.AddComponent<Recorder>(log); });
    GameObject& holder = GameObject::Create("Holder");
    GameObject* copy = nullptr;
    {
        engine::Preparation preparation;
        copy = &Instantiate("Unit", &holder.GetTransform());
        preparation.Close(*copy);
    }
    Frame();
    // A closed copy reads as inactive although its builder left it active.
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(log.empty());
    engine::FinishPrepared(holder);  // not a prepared copy: nothing happens
    EXPECT_TRUE(log.empty());
    // The copy is a child of holder and goes with it.
    engine::Destroy(holder);
    Frame();
    EXPECT_TRUE(log.empty()) << "a copy that never woke gets no OnDisable or OnDestroy";

    // A copy its builder left inactive is put in play inactive, as Instantiate would leave it.
    Templates::Register("Hidden", [&](GameObject& root) {
        root.AddComponent<Recorder>(log);
        root.SetActive(false);
    });
    GameObject* hidden = nullptr;
    {
        engine::Preparation preparation;
        hidden = &Instantiate("Hidden");
        preparation.Close(*hidden);
    }
    engine::FinishPrepared(*hidden);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_TRUE(log.empty());
    hidden->SetActive(true);
    EXPECT_EQ(log, (Strings{"Hidden.R:Awake", "Hidden.R:OnEnable"}));
    log.clear();

    // Left unclosed (its maker threw), a preparation puts what it made in play.
    try {
        // Declared ahead of the Instantiate so that unwinding destroys it. The unclosed copy gets
        // its hooks there, before the catch block is entered.
        engine::Preparation preparation;
        Instantiate("Unit");
        throw std::runtime_error("maker failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(log, (Strings{"Unit.R:Awake", "Unit.R:OnEnable"}));
}

}  // namespace
}  // namespace scene_test
