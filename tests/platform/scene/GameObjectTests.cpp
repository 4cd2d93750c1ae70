/*
 * Pins down the life cycle of game objects and components: which hooks run, in what order, and
 * when destroyed objects really go. Recorder writes its hooks into the fixture's log, while small
 * local components run callbacks, throw or destroy things from inside a hook. A test typically
 * builds objects, requests changes, runs Frame and compares the log. Destroy only queues an
 * object, so Ref handles keep working until the frame ends and read empty afterwards. One test
 * checks the update walk against a simple model under random toggles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/core/Console.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace scene_test {
namespace {

using engine::GameObject;
using engine::Ref;
using Strings = std::vector<std::string>;

using GameObjectTest = SceneTest;

// Runs a callback from its Update hook.
class OnUpdate : public engine::Component {
public:
    explicit OnUpdate(std::function<void()> action) : _action(std::move(action)) {}

protected:
    void Update() override { _action(); }

private:
    std::function<void()> _action;
};

// Fails on every Update, so a test can see whether the frame survives it.
class Throwing : public engine::Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(GameObjectTest, HooksFollowActivationEnablingAndDestruction) {
    GameObject& object = GameObject::Create("A");
    auto& recorder = object.AddComponent<Recorder>(log);
    EXPECT_EQ(log, (Strings{"A.R:Awake", "A.R:OnEnable"}));

    log.clear();
    recorder.SetEnabled(false);
    // Disabling twice is one change, so OnDisable is logged once. Deactivating the object below
    // adds nothing either, as the component is already disabled.
    recorder.SetEnabled(false);
    object.SetActive(false);
    recorder.SetEnabled(true);  // still inactive: nothing yet
    // OnEnable needs both the component enabled and the object active, and this call is the first
    // moment both hold again.
    object.SetActive(true);
    EXPECT_EQ(log, (Strings{"A.R:OnDisable", "A.R:OnEnable"}));

    log.clear();
    engine::Destroy(object);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    Frame();
    // The object stays live during its last frame: it updates once more, then is disabled and
    // destroyed.
    EXPECT_EQ(log, (Strings{"A.R:Update", "A.R:OnDisable", "A.R:OnDestroy"}));
}

TEST_F(GameObjectTest, ObjectCreatedInactiveAwakesOnFirstActivation) {
    GameObject& object = GameObject::Create("A");
    object.SetActive(false);
    // Adding a component to an inactive object holds back Awake as well as OnEnable, and the frame
    // below does not update it.
    object.AddComponent<Recorder>(log);
    Frame();
    EXPECT_TRUE(log.empty());

    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    // Awake comes once, with the first activation; later switches give only the enable and disable
    // hooks.
    EXPECT_EQ(log, (Strings{"A.R:Awake", "A.R:OnEnable", "A.R:OnDisable", "A.R:OnEnable"}));
}

TEST_F(GameObjectTest, ComponentThatNeverAwokeGetsNoDestroyHook) {
    GameObject& object = GameObject::Create("A");
    object.SetActive(false);
    Ref<Recorder> recorder(object.AddComponent<Recorder>(log));
    engine::Destroy(object);
    Frame();
    EXPECT_TRUE(log.empty());
    // The component is freed although no hook announced it, so clean-up that must happen
    // regardless cannot rely on OnDestroy.
    EXPECT_FALSE(recorder);
}

TEST_F(GameObjectTest, ParentActivityDrivesChildren) {
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent.GetTransform());
    child.AddComponent<Recorder>(log);
    log.clear();

    parent.SetActive(false);
    // ActiveSelf is the object's own flag and is untouched by the parent; ActiveInHierarchy also
    // needs every ancestor to be active.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.SetActive(false);
    parent.SetActive(true);  // child still off by itself
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.SetActive(true);
    // Four switches give just two hooks, because only the first and the last change whether the
    // child is active in the hierarchy.
    EXPECT_EQ(log, (Strings{"C.R:OnDisable", "C.R:OnEnable"}));

    // A child created under an inactive parent waits for it.
    parent.SetActive(false);
    GameObject& late = GameObject::Create("L", &parent.GetTransform());
    late.AddComponent<Recorder>(log);
    log.clear();
    parent.SetActive(true);
    // The older child awoke earlier and is merely enabled again, while the late one gets its
    // delayed Awake first. Children are handled in the order they were added.
    EXPECT_EQ(log, (Strings{"C.R:OnEnable", "L.R:Awake", "L.R:OnEnable"}));
}

TEST_F(GameObjectTest, RefReadsEmptyOnceObjectOrAncestorIsDestroyed) {
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C", &parent.GetTransform());
    GameObject& sibling = GameObject::Create("S");
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childComponent(child.AddComponent<Recorder>(log));
    // A Ref converted to the base type follows the same component and empties along with the
    // original.
    Ref<engine::Component> asBase = childComponent;
    Ref<GameObject> siblingRef(sibling);

    engine::Destroy(parent);
    // Repeated requests, requests for a child already covered by its parent, and null are all
    // accepted; the single OnDestroy counted below proves nothing is torn down twice.
    engine::Destroy(parent);
    engine::Destroy(&child);  // already going with its parent
    engine::Destroy(nullptr);
    EXPECT_TRUE(parentRef) << "still usable until the end of the frame";
    Frame();

    EXPECT_FALSE(parentRef);
    EXPECT_EQ(childComponent.Get(), nullptr);
    EXPECT_FALSE(asBase);
    // Get returns null for a destroyed target, but the arrow operator throws instead of following
    // a dead pointer.
    EXPECT_THROW((void)childComponent->Enabled(), std::logic_error);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C.R:OnDestroy"), 1);
    ASSERT_TRUE(siblingRef);
    EXPECT_TRUE(siblingRef->GetTransform().Children().empty());

    // A new object may reuse the freed slot; the stale Ref must not see it.
    GameObject& reused = GameObject::Create("N");
    EXPECT_FALSE(parentRef);
    // The new object gets a working Ref of its own even if it took over the old storage.
    EXPECT_EQ(Ref<GameObject>(reused).Get(), &reused);
    EXPECT_FALSE(Ref<GameObject>());
}

TEST_F(GameObjectTest, UpdateRunsForActiveEnabledAndSkipsNewcomersUntilNextFrame) {
    GameObject& a = GameObject::Create("A");
    auto& recorder = a.AddComponent<Recorder>(log);
    GameObject& off = GameObject::Create("Off");
    auto& hidden = off.AddComponent<Recorder>(log);
    off.SetActive(false);
    GameObject& disabledHolder = GameObject::Create("D");
    auto& disabled = disabledHolder.AddComponent<Recorder>(log);
    disabled.SetEnabled(false);

    Recorder* spawned = nullptr;
    // Filled in after the spawner's callback is made. The callback captures it by reference, so it
    // sees the object assigned later.
    Ref<GameObject> doomed;
    GameObject& spawner = GameObject::Create("Spawner");
    spawner.AddComponent<OnUpdate>([&] {
        // Acts in the first frame only; in the second frame spawned is already set.
        if (spawned == nullptr) {
            spawned = &GameObject::Create("New").AddComponent<Recorder>(log);
            spawned->GetGameObject().AddComponent<Recorder>(log, "Second");
            a.AddComponent<Recorder>(log, "Late");  // added to an object already visited
            // The doomed object was created after the spawner, so its turn comes after this
            // request, and it still updates in this frame.
            engine::Destroy(doomed.Get());
        }
    });
    doomed = GameObject::Create("Doomed");
    doomed->AddComponent<Recorder>(log);

    Frame();
    EXPECT_EQ(recorder.updates, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Doomed.R:Update"), 1) << "destroyed only at the end of the frame";
    EXPECT_FALSE(doomed);
    // An object made during the walk waits a frame, and so does a component added to an object
    // that existed already.
    EXPECT_EQ(spawned->updates, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Late:Update"), 0);
    EXPECT_EQ(hidden.updates, 0);
    EXPECT_EQ(disabled.updates, 0);

    Frame();
    EXPECT_EQ(spawned->updates, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.Late:Update"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "New.Second:Update"), 1);
}

// Components without an Update of their own leave the walk; the ones beside them, and ones added
// later to an object left with none, still update in order.
TEST_F(GameObjectTest, ComponentsWithoutUpdateDoNotHideTheOnesThatHaveOne) {
    class Inert : public engine::Component {};
    GameObject& data = GameObject::Create("Data");
    data.AddComponent<Inert>();
    GameObject& mixed = GameObject::Create("Mixed");
    mixed.AddComponent<Inert>();
    mixed.AddComponent<OnUpdate>([&] { log.push_back("Mixed:Update"); });
    mixed.AddComponent<Inert>();
    Frame();
    Frame();
    // Two frames give one entry each, so the components without an Update neither block nor repeat
    // the one between them.
    EXPECT_EQ(log, (Strings{"Mixed:Update", "Mixed:Update"}));

    log.clear();
    data.AddComponent<OnUpdate>([&] { log.push_back("Data:Update"); });
    // Switching the object off and on must not move it behind Mixed in the update order.
    data.SetActive(false);
    data.SetActive(true);
    Frame();
    EXPECT_EQ(log, (Strings{"Data:Update", "Mixed:Update"})) << "creation order kept";
}

// The walk visits only listed objects; it must update exactly what a walk over every object in
// creation order would: an object activated by an earlier one's Update the same frame, one at an
// earlier place from the next frame, one deactivated before its turn not at all. Checked against
// that plain walk, modelled here, over random toggles of roots and of parents of subtrees.
TEST_F(GameObjectTest, UpdateWalkMatchesAWalkOverEveryObjectUnderRandomToggles) {
    constexpr int Objects = 24;
    constexpr int Frames = 40;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // Fixed seeds repeat the same toggles on each run, so a reported seed can be replayed.
        std::mt19937 random(seed);
        std::vector<int> parent(Objects, -1);  // parents come before their children
        std::vector<bool> activeSelf(Objects, true);
        std::vector<GameObject*> objects;
        // script[frame][object]: the objects whose active flag that object's Update flips.
        std::vector<std::vector<std::vector<int>>> script(Frames, std::vector<std::vector<int>>(Objects));
        for (auto& frame : script) {
            for (auto& flips : frame) {
                // An object flips up to two flags per frame. The same target may be drawn twice,
                // which cancels out, and an object may also flip itself.
                const int count = std::uniform_int_distribution<int>(0, 2)(random);
                for (int i = 0; i < count; ++i)
                    flips.push_back(std::uniform_int_distribution<int>(0, Objects - 1)(random));
            }
        }
        std::vector<std::vector<int>> seen(Frames);
        // The callbacks share this variable by reference, so the loop below must advance this one
        // and not declare its own.
        int frame = 0;
        for (int i = 0; i < Objects; ++i) {
            // About a third of the objects after the first get a parent with a lower index, so the
            // parent already exists when the child is created.
            if (i > 0 && std::uniform_int_distribution<int>(0, 2)(random) == 0) {
                parent[i] = std::uniform_int_distribution<int>(0, i - 1)(random);
            }
            GameObject& object = parent[i] < 0
                                     ? GameObject::Create("O" + std::to_string(i))
                                     : GameObject::Create("O" + std::to_string(i), &objects[parent[i]]->GetTransform());
            objects.push_back(&object);
            // Every third object has nothing to update, as data-only objects have.
            if (i % 3 != 2) {
                // The index is copied because the loop variable changes and ends, while objects is
                // taken by reference so a callback can reach objects created after its own.
                object.AddComponent<OnUpdate>([&, i] {
                    // The clean-up frame runs with frame equal to Frames, where seen and script
                    // have no entry.
                    if (frame >= Frames) return;
                    seen[frame].push_back(i);
                    for (int k : script[frame][i]) objects[k]->SetActive(!objects[k]->ActiveSelf());
                });
            }
        }

        // Climbs from the object to its root, whose parent is -1, and stops at the first ancestor
        // switched off.
        const auto activeInHierarchy = [&](int i) {
            for (int at = i; at >= 0; at = parent[at]) {
                if (!activeSelf[at]) return false;
            }
            return true;
        };
        for (frame = 0; frame < Frames; ++frame) {
            std::vector<int> expected;
            for (int i = 0; i < Objects; ++i) {
                // Flags flip while this loop runs, just as in the real walk. If object 4 switches
                // on object 7 under active parents, 7 updates in the same frame; if it switches on
                // object 1, that one waits for the next.
                if (i % 3 == 2 || !activeInHierarchy(i)) continue;
                expected.push_back(i);
                for (int k : script[frame][i]) activeSelf[k] = !activeSelf[k];
            }
            Frame();
            // Stops at the first mismatch, since after it the model and the real objects would
            // have different flags.
            ASSERT_EQ(seen[frame], expected) << "frame " << frame;
        }
        for (GameObject* object : objects) {
            // Destroying the roots is enough, because their subtrees go with them.
            if (object->GetTransform().Parent() == nullptr) engine::Destroy(*object);
        }
        // Carries out the destruction before the next seed starts; the callbacks refer to locals
        // that end with this pass of the loop.
        Frame();
    }
}

TEST_F(GameObjectTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
    // Created first so that it throws before the good object has had its turn.
    GameObject::Create("Bad").AddComponent<Throwing>();
    auto& good = GameObject::Create("Good").AddComponent<Recorder>(log);
    engine::ConsoleCapture console;
    Frame();
    EXPECT_EQ(good.updates, 1);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Update of \"Bad\": boom"));
}

TEST_F(GameObjectTest, FindsComponentsInChildrenSkippingInactiveUnlessAsked) {
    GameObject& root = GameObject::Create("Root");
    GameObject& off = GameObject::Create("Off", &root.GetTransform());
    off.AddComponent<Recorder>(log, "Hidden");
    off.SetActive(false);
    GameObject& on = GameObject::Create("On", &root.GetTransform());
    auto& visible = on.AddComponent<Recorder>(log, "Visible");

    // GetComponent looks only at the object itself, not at its children.
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &visible);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    // With inactive objects included, the child created first wins, even though it is switched
    // off.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), off.GetComponent<Recorder>());
}

// Destroys another object and makes a new one from its own destruction hook.
class ChainedDestroy : public engine::Component {
public:
    // The second argument is kept by reference, so the caller's Ref receives the new object and
    // must outlive this component.
    ChainedDestroy(Ref<GameObject> next, Ref<GameObject>& made) : _next(next), _made(made) {}

protected:
    void OnDestroy() override {
        engine::Destroy(_next.Get());
        _made = GameObject::Create("MadeWhileDying");
    }

private:
    Ref<GameObject> _next;
    Ref<GameObject>& _made;
};

TEST_F(GameObjectTest, DestructionRequestedByDestroyHooksRunsInTheSameFrame) {
    Ref<GameObject> second(GameObject::Create("Second"));
    second->AddComponent<Recorder>(log);
    Ref<GameObject> made;
    GameObject& first = GameObject::Create("First");
    first.AddComponent<ChainedDestroy>(second, made);

    // Only the first object is destroyed by the test; the second goes because the hook asks for it
    // while the teardown is in progress.
    engine::Destroy(first);
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(log.back(), "Second.R:OnDestroy");
    EXPECT_TRUE(made) << "objects made by hooks live on";
}

// Runs a callback from its OnDestroy hook.
class OnDestroyDo : public engine::Component {
public:
    explicit OnDestroyDo(std::function<void()> action) : _action(std::move(action)) {}

protected:
    void OnDestroy() override { _action(); }

private:
    std::function<void()> _action;
};

// A copy whose build fails is destroyed at once, inside the hook of a teardown that is running:
// the outer teardown must still reach every component after that hook, in order.
TEST_F(GameObjectTest, AnImmediateTeardownInsideADestroyHookLeavesTheOuterOneWhole) {
    // Half is attached to the copy before the builder throws, so the failed build leaves a small
    // hierarchy to tear down and not just one object.
    engine::Templates::Register("Broken", [this](GameObject& copy) {
        GameObject::Create("Half", &copy.GetTransform()).AddComponent<Recorder>(log);
        throw std::runtime_error("broken");
    });
    GameObject& root = GameObject::Create("Root");
    root.AddComponent<Recorder>(log, "First");
    // Sits between First and Last so that the nested teardown happens midway through the outer
    // one. The builder's exception reaches the caller of Instantiate and is caught here, inside
    // the hook.
    root.AddComponent<OnDestroyDo>([] {
        try {
            engine::Instantiate("Broken");
        } catch (const std::runtime_error&) {
        }
    });
    root.AddComponent<Recorder>(log, "Last");
    GameObject::Create("Child", &root.GetTransform()).AddComponent<Recorder>(log);

    engine::Destroy(root);
    Frame();
    Strings hooks;
    // Updates run before the end-of-frame teardown and are filtered out, leaving only life cycle
    // hooks to compare.
    std::copy_if(log.begin(), log.end(), std::back_inserter(hooks),
                 [](const std::string& line) { return line.find(":Update") == std::string::npos; });
    // Teardown makes two passes over the hierarchy: every OnDisable comes before the first
    // OnDestroy, and both go from the root's components to the child's.
    EXPECT_EQ(hooks, (Strings{"Root.First:Awake", "Root.First:OnEnable", "Root.Last:Awake", "Root.Last:OnEnable",
                              "Child.R:Awake", "Child.R:OnEnable", "Root.First:OnDisable", "Root.Last:OnDisable",
                              "Child.R:OnDisable", "Root.First:OnDestroy", "Root.Last:OnDestroy", "Child.R:OnDestroy"}))
        << "the broken copy never awoke, so it has no hooks";
}

// Reads its transform while being destroyed, as cleanup code does.
class ReadsTransformWhenGone : public engine::Component {
public:
    explicit ReadsTransformWhenGone(float& x) : _x(x) {}
    // Runs later than OnDestroy, when the component itself is being freed, so its own transform
    // must still exist here.
    ~ReadsTransformWhenGone() override { _x = GetTransform().Position().x; }

private:
    float& _x;
};

TEST_F(GameObjectTest, ComponentDestructorsRunWhileTheirTransformExists) {
    float seenX = 0.0f;
    GameObject& parent = GameObject::Create("P");
    // While linked, the child's world x would be 4. Once unlinked it has only its own local
    // position, which gives 0.
    parent.GetTransform().SetLocalPosition({4, 0, 0});
    GameObject::Create("C", &parent.GetTransform()).AddComponent<ReadsTransformWhenGone>(seenX);
    engine::Destroy(parent);
    Frame();
    EXPECT_EQ(seenX, 0.0f) << "the dying hierarchy is unlinked first, so no destructor walks into freed parents";
}

TEST_F(GameObjectTest, ComponentsAreMadeOnlyThroughAddComponent) {
    struct Loose : engine::Component {
        Loose() {}
    };
    // The constructor of Loose is empty, so the exception comes from the Component base, which
    // refuses to be built outside AddComponent.
    EXPECT_THROW(Loose{}, std::logic_error);
}

}  // namespace
}  // namespace scene_test
