/*
 * Exercises the entity manager end to end: pooled creation and removal, listing by class,
 * fixed-step updates, component lookup and the list cache underneath. The fixture registers
 * templates, builds a factory, pool and manager on top of them, and subscribes an observer, so
 * entity and manager events land as text lines in one shared log. Most tests create probes, drive
 * the manager directly or through a one-shot activity, then compare the log, whose order is the
 * contract under test. What recurs is timing: inside an activity, events run at once while changes
 * to the lists wait until that activity ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/services/ServiceLocator.h"
#include "kit/entity/Activities.h"
#include "kit/entity/EntityExceptions.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/EntityFactory.h"
#include "kit/entity/EntityManager.h"
#include "kit/entity/EntityRef.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "support/ProcessState.h"

namespace {

using namespace Orvane;
using Orvane::Internal::ClassInfo;
using testing::ElementsAre;

class IMarked {
public:
    virtual ~IMarked() = default;
};

// Where Note writes. It is a global because the lambdas in Probe and the manager observer have no
// route to the fixture. The fixture points it at its own log in SetUp and clears it in TearDown;
// while it is null, lines are dropped.
std::vector<std::string>* gLog = nullptr;
void Note(const std::string& line) {
    if (gLog != nullptr) {
        gLog->push_back(line);
    }
}

// An entity that logs its begin and end and counts its per-step callbacks.
class Probe : public Entity, public IMarked {
    ORVANE_ENTITY(Probe, Entity)
public:
    int steps = 0;
    float lastDelta = 0.0f;
    // Optional extra work for each step. It receives the probe itself, so one lambda can serve
    // several probes and kill whichever it runs on.
    std::function<void(Probe&)> onStep;

protected:
    void Awake() override {
        // The begin and end lines read the object's name when the event fires, not here, so a name
        // given later by the initializer is the one logged. The handle is kept in a member so the
        // subscription is held along with the component.
        _handle = AddObserver(EntityObserver{[this] { Note("begin " + GetGameObject().Name()); },
                                             [this] { Note("end " + GetGameObject().Name()); }});
        // The lookup result is used without a null check, so a template has to give the object an
        // UpdateComponent before this Awake runs. Both templates in SetUp add it first for that
        // reason.
        GetGameObject().GetComponent<UpdateComponent>()->OnUpdate([this](float delta) {
            // Counted before onStep, so a probe that kills itself in its callback still shows that
            // step.
            ++steps;
            lastDelta = delta;
            if (onStep) {
                onStep(*this);
            }
        });
    }

private:
    ObserverHandlePtr _handle;
};

// A subclass that adds no behaviour. It gives the tests a second level in the class chain, for
// filing, assignability and template choice.
class Heavy : public Probe {
    ORVANE_ENTITY(Heavy, Probe)
};

// The component type that SetUp names to the manager for caching; it also serves as the plain item
// in the list cache tests.
class Marker : public EntityComponent {};

// No template is registered for it.
class Stray : public Entity {
    ORVANE_ENTITY(Stray, Entity)
};

// Runs a callback as one stage of the step and records the step lengths it saw.
class LambdaActivity final : public IActivity {
public:
    explicit LambdaActivity(std::function<void(float)> run) : _run(std::move(run)) {}
    void ProcessUpdate(float delta) override { _run(delta); }

private:
    std::function<void(float)> _run;
};

// Members are destroyed in reverse order of declaration: the observer handle, the manager, the
// locator, then the log. Keep the locator and log ahead of the manager, since entities hand out
// this very locator and the observers write to the log.
class EntityManagerTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        gLog = &log;
        engine::Templates::RegisterType<Probe>("Probe", [](engine::GameObject& object) {
            object.AddComponent<UpdateComponent>();
            object.AddComponent<Probe>();
            object.AddComponent<Marker>();
        });
        engine::Templates::RegisterType<Heavy>("Heavy", [](engine::GameObject& object) {
            object.AddComponent<UpdateComponent>();
            object.AddComponent<Heavy>();
        });
        // Order matters: Probe goes in first, so a request for the base class Entity is served by
        // a Probe and not a Heavy.
        auto factory = std::make_shared<EntityFactory>();
        factory->Add<Probe>().Add<Heavy>();
        // Full steps last 1/60 s, and a leftover shorter than 0.001 s is carried to a later frame.
        // The final list names the component classes to cache, here Marker alone.
        manager = std::make_shared<EntityManager>(locator, std::make_shared<PoolManager>(factory), 1.0f / 60.0f, 0.001f,
                                                  std::vector<const ClassInfo*>{&ClassInfo::Of<Marker>()});
        // The first callback hears additions, the second removals. Casting by reference throws
        // std::bad_cast for an IEntity that is not an Entity, so a wrong type fails loudly instead
        // of logging nothing.
        observer = manager->AddObserver(EntityManagerObserver{
            [](IEntity& entity) { Note("added " + dynamic_cast<Entity&>(entity).GetGameObject().Name()); },
            [](IEntity& entity) { Note("removed " + dynamic_cast<Entity&>(entity).GetGameObject().Name()); }});
    }
    void TearDown() override {
        // Cleared before the base teardown and before the members go, so a late end or removal
        // can't write to the log while things are being torn down.
        gLog = nullptr;
        ProcessTest::TearDown();
    }

    // Creates a probe whose initializer names it first, so the later begin and added lines carry
    // that name even when the pool returns a used object. It then logs whether the probe is
    // already listed at that moment, and only afterwards runs the caller's own init.
    Probe& Create(const std::string& name, std::function<void(Probe&)> init = {}) {
        return EntityManagerExtensions::CreateEntity<Probe>(*manager, [&](Probe& probe) {
            probe.GetGameObject().SetName(name);
            Note("init " + name + (Listed(probe) ? " listed" : " unlisted"));
            if (init) {
                init(probe);
            }
        });
    }
    // Compares addresses only. A pooled object therefore counts as listed whenever its current use
    // is listed, whichever use the caller had in mind.
    bool Listed(Probe& probe) {
        const auto& list = manager->FindEntities<Probe>();
        return std::find(list.begin(), list.end(), &probe) != list.end();
    }
    // Runs body as the only stage of one full step.
    void InActivity(std::function<void()> body) {
        // std::function copies its target, so the body sits behind a shared pointer: copies of the
        // stage then share one body and one used-up state.
        auto once = std::make_shared<std::function<void()>>(std::move(body));
        manager->AddActivity(std::make_shared<LambdaActivity>([once](float) {
            if (*once) {
                // The stage stays registered after this step, so the body is taken out and the
                // slot emptied before the call. Later steps find nothing to run, even if the body
                // threw. The slot is set to null explicitly because a moved-from std::function has
                // an unspecified state.
                auto run = std::move(*once);
                *once = nullptr;
                run();
            }
        }));
        manager->ProcessUpdate(1.0f / 60.0f);
    }

    std::vector<std::string> log;
    ServiceLocator locator;
    std::shared_ptr<EntityManager> manager;
    ObserverHandlePtr observer;
};

TEST_F(EntityManagerTest, FixedStepRunsFullStepsThenOneRemainderAboveTheMinimum) {
    struct Case {
        const char* name;
        std::vector<float> frames;  // frame deltas handed to the manager
        std::vector<float> steps;   // step lengths run, in order
        float tolerance = 2e-6f;    // float accumulation over many steps drifts a little
    };
    const float full = 1.0f / 60.0f;
    const float afterCap = [] {
        engine::FrameClock::Step(5.0f);  // the frame clock caps a stalled frame at 1/3 s
        return engine::Time::DeltaTime();
    }();
    ASSERT_FLOAT_EQ(afterCap, 1.0f / 3.0f);
    // A third of a second is twenty steps of 1/60. The twentieth is written as what nineteen full
    // steps leave over, so any float rounding in the cap falls into that last value. The uncapped
    // 5 s frame is built the same way from 299 full steps and a rest.
    std::vector<float> capSteps(19, full);
    capSteps.push_back(afterCap - 19 * full);
    std::vector<float> rawSteps(299, full);
    rawSteps.push_back(5.0f - 299 * full);
    const Case cases[] = {
        {"below the minimum", {0.0005f}, {}},
        {"carried to the next frame", {0.0005f, 0.0005f}, {0.001f}},
        {"exactly one step", {full}, {full}},
        {"two steps and a remainder", {0.04f}, {full, full, 0.04f - 2 * full}},
        {"a stalled frame after the frame clock's cap", {afterCap}, capSteps},
        {"a stalled frame handed over uncapped", {5.0f}, rawSteps, 2e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> ran;
        // A new manager for each case, so time carried over by one case can't leak into the next.
        // No entity is created, which is why an empty factory is enough.
        EntityManager world(locator, std::make_shared<PoolManager>(std::make_shared<EntityFactory>()), full, 0.001f,
                            {});
        world.AddActivity(std::make_shared<LambdaActivity>([&ran](float delta) { ran.push_back(delta); }));
        for (float frame : c.frames) {
            world.ProcessUpdate(frame);
        }
        // A fatal assertion, because the loop below indexes both vectors with the same counter.
        ASSERT_EQ(ran.size(), c.steps.size());
        for (std::size_t i = 0; i < ran.size(); ++i) {
            EXPECT_NEAR(ran[i], c.steps[i], c.tolerance) << "step " << i;
        }
        // Time stays behind only in the case whose single frame is below the minimum. In the
        // others, the remainder step uses up the rest.
        EXPECT_FLOAT_EQ(world.AccumulatedTime(), c.frames == std::vector<float>{0.0005f} ? 0.0005f : 0.0f);
    }
}

// With no activity running there is nothing to wait for, so the probe can be found by its own
// initializer, before its begin and added events.
TEST_F(EntityManagerTest, CreationOutsideAnActivityListsBeforeTheInitializer) {
    Probe& probe = Create("a");
    EXPECT_THAT(log, ElementsAre("init a listed", "begin a", "added a"));
    EXPECT_TRUE(probe.IsAlive());
    EXPECT_THAT(manager->FindEntities<Probe>(), ElementsAre(&probe));
}

TEST_F(EntityManagerTest, CreationInsideAnActivityListsWhenTheActivityEnds) {
    // Both activities run in the same step: the second must find what the first made.
    Probe* made = nullptr;
    manager->AddActivity(std::make_shared<LambdaActivity>([&](float) {
        if (made == nullptr) {
            made = &Create("a");
            Note(Listed(*made) ? "listed in activity" : "unlisted in activity");
        }
    }));
    manager->AddActivity(std::make_shared<LambdaActivity>([&](float) {
        Note(made != nullptr && Listed(*made) ? "listed in the next activity" : "unlisted in the next activity");
    }));
    manager->ProcessUpdate(1.0f / 60.0f);
    // The added event comes before the listing here: a listener told of a new entity during an
    // activity can't yet find it in the manager's lists.
    EXPECT_THAT(log, ElementsAre("init a unlisted", "begin a", "added a", "unlisted in activity",
                                 "listed in the next activity"));
}

// Inside an activity, Kill reports the removal, ends the use and deactivates the object before it
// returns. The list entry outlives all that, so code walking the list in the same activity can
// meet an entity that has already ended.
TEST_F(EntityManagerTest, RemovalRunsObserversEndAndReleaseAtOnceButUnlistsAfterTheActivity) {
    Probe& probe = Create("a");
    log.clear();
    InActivity([&] {
        EXPECT_TRUE(probe.Kill());
        Note(std::string(Listed(probe) ? "listed" : "unlisted") +
             (probe.GetGameObject().ActiveSelf() ? " active" : " pooled"));
    });
    EXPECT_THAT(log, ElementsAre("removed a", "end a", "listed pooled"));
    EXPECT_FALSE(Listed(probe));
    // The reference is still usable because the object went back to the pool and was not
    // destroyed, but the ended use no longer has a locator.
    EXPECT_THROW(static_cast<void>(probe.ServiceLocator()), ArgumentNullException);
}

TEST_F(EntityManagerTest, RemovalOutsideAnActivityUnlistsAtOnce) {
    Probe& probe = Create("a");
    log.clear();
    // Registered after the fixture's observer and heard after it, which fixes the order of the two
    // lines. By then the probe is unlisted, though its own end event has yet to come.
    auto listed = manager->AddObserver(EntityManagerObserver{
        {}, [&](IEntity&) { Note(Listed(probe) ? "listed when heard" : "unlisted when heard"); }});
    EXPECT_TRUE(probe.Kill());
    EXPECT_THAT(log, ElementsAre("removed a", "unlisted when heard", "end a"));
    EXPECT_FALSE(probe.GetGameObject().ActiveSelf());
}

TEST_F(EntityManagerTest, EntityCreatedAndKilledInOneActivityIsNeverListedButBothEventsRun) {
    std::size_t listings = 0;
    auto counting =
        manager->AddObserver(EntityManagerObserver{[&](IEntity&) { listings = manager->Entities().size(); }, {}});
    // The pending listing and the removal cancel out when the activity ends, while observers still
    // get a matched added and removed pair.
    InActivity([&] { Create("a").Kill(); });
    EXPECT_THAT(log, ElementsAre("init a unlisted", "begin a", "added a", "removed a", "end a"));
    EXPECT_EQ(listings, 0u);
    EXPECT_TRUE(manager->Entities().empty());
}

TEST_F(EntityManagerTest, KillStartsOneRemovalPerUseAndOldHandlesNeverReachTheNextOccupant) {
    Probe& first = Create("a");
    // The handle is bound to this use of the object, not just to its address. That is what lets it
    // tell the first occupant from the second when both live at the same address.
    EntityRef<Probe> handle(first);
    EXPECT_TRUE(handle.Kill());
    EXPECT_FALSE(first.Kill()) << "the removal has finished: a second Kill does nothing";
    EXPECT_FALSE(handle.Kill());

    Probe& second = Create("b");
    // Fatal, because the checks below prove something only if both uses share one object.
    ASSERT_EQ(&second, &first) << "the pool hands the same object out again";
    EXPECT_FALSE(handle.Kill()) << "a handle of the earlier use must not kill the new occupant";
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_TRUE(second.IsAlive());
    EXPECT_THAT(manager->FindEntities<Probe>(), ElementsAre(&second));
    EXPECT_EQ(std::count(log.begin(), log.end(), "removed a"), 1);
}

TEST_F(EntityManagerTest, BeforeBeginTheEntityHasNoLocatorAndCannotBeKilled) {
    // Both flags start at the opposite of what is expected, so the test fails if the initializer
    // never runs.
    bool killed = true;
    bool locatorRefused = false;
    Probe& probe = Create("a", [&](Probe& initialising) {
        killed = initialising.Kill();
        try {
            static_cast<void>(initialising.ServiceLocator());
        } catch (const ArgumentNullException&) {
            locatorRefused = true;
        }
    });
    EXPECT_FALSE(killed);
    EXPECT_TRUE(locatorRefused);
    // Once creation has finished, the locator is the fixture's own object, compared by address.
    EXPECT_EQ(&probe.ServiceLocator(), &locator);
}

TEST_F(EntityManagerTest, KillAfterTheManagerIsGoneOnlyEndsTheUse) {
    Probe& probe = Create("a");
    // The handle goes first, then the last owner in the test. No removed line can follow since no
    // manager is left to report it, while the end line comes from the probe's own observer.
    observer.reset();
    manager.reset();
    log.clear();
    EXPECT_TRUE(probe.Kill());
    EXPECT_THAT(log, ElementsAre("end a"));
    EXPECT_FALSE(probe.IsAlive());
}

// Adding such a component to a bare object succeeds; the missing entity shows up only when it is
// asked for.
TEST_F(EntityManagerTest, EntityComponentWithoutEntityFailsOnRead) {
    auto& marker = engine::GameObject::Create("lonely").AddComponent<Marker>();
    EXPECT_THROW(static_cast<void>(marker.Entity()), ArgumentNullException);
}

TEST_F(EntityManagerTest, UpdatePassSkipsEntitiesThatEndedInIt) {
    manager->AddActivity(std::make_shared<UpdateActivity>(*manager));
    Probe& victim = Create("victim");
    Probe& killer = Create("killer");  // listed last, so the backward walk runs it first
    Probe* reborn = nullptr;
    killer.onStep = [&](Probe&) {
        // The null check limits this to the first pass. Without it, the second pass would kill the
        // successor, because victim refers to the same object.
        if (reborn == nullptr && victim.Kill()) {
            reborn = &Create("reborn");  // takes the victim's object straight back
        }
    };
    manager->ProcessUpdate(1.0f / 60.0f);
    ASSERT_EQ(reborn, &victim);
    EXPECT_EQ(killer.steps, 1);
    EXPECT_EQ(victim.steps, 0) << "neither the ended use nor its successor steps in this pass";
    manager->ProcessUpdate(1.0f / 60.0f);
    // The counter belongs to the pooled object and carries over between uses, so 1 here means one
    // step across both uses, taken in the second pass.
    EXPECT_EQ(reborn->steps, 1);
}

// Each of the five probes ends itself during the walk. The unlistings wait until the activity is
// over, so the array keeps its length and order while it is walked, and it is empty afterwards.
TEST_F(EntityManagerTest, BackwardUpdateWalkThatKillsVisitsEveryEntityOnce) {
    manager->AddActivity(std::make_shared<UpdateActivity>(*manager));
    std::vector<Probe*> probes;
    for (int i = 0; i < 5; ++i) {
        probes.push_back(&Create("p" + std::to_string(i)));
        probes.back()->onStep = [](Probe& self) { self.Kill(); };
    }
    manager->ProcessUpdate(1.0f / 60.0f);
    for (Probe* probe : probes) {
        EXPECT_EQ(probe->steps, 1);
    }
    EXPECT_TRUE(manager->Entities().empty());
}

TEST_F(EntityManagerTest, ThrowingActivityLeavesTheArrayUnlocked) {
    bool fail = true;
    Probe* made = nullptr;
    manager->AddActivity(std::make_shared<LambdaActivity>([&](float) {
        if (fail) {
            // Cleared before the throw, so the same stage passes on the next step.
            fail = false;
            made = &Create("a");
            throw std::runtime_error("stage failed");
        }
    }));
    EXPECT_THROW(manager->ProcessUpdate(1.0f / 60.0f), std::runtime_error);
    manager->ProcessUpdate(1.0f / 60.0f);  // the queued listing is applied after this stage
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Listed(*made));
    Probe& later = Create("b");  // outside any stage: listed at once, not left pending
    EXPECT_TRUE(Listed(later));
}

// A Heavy is filed under Heavy, Probe, Entity and IEntity, a Probe under the last three. Within
// each list the order is that of creation.
TEST_F(EntityManagerTest, EntitiesAreFiledUnderTheirClassChainAndTheKitInterfacesOnly) {
    Probe& probe = Create("probe");
    Heavy& heavy = EntityManagerExtensions::CreateEntity<Heavy>(*manager);
    EXPECT_THAT(manager->FindEntities<Entity>(), ElementsAre(&probe, &heavy));
    EXPECT_THAT(manager->FindEntities<Probe>(), ElementsAre(&probe, &heavy));
    EXPECT_THAT(manager->FindEntities<Heavy>(), ElementsAre(&heavy));
    EXPECT_EQ(manager->FindEntities<IEntity>().size(), 2u);
    EXPECT_TRUE(manager->FindEntities<IMarked>().empty()) << "other interfaces are not filed";
}

// Answers are kept per pair after the first: asked again, in either order, they stay the same.
TEST(ClassInfoTest, IsAssignableFromAnswersEachPairAlikeEveryTime) {
    struct Case {
        const ClassInfo& to;
        const ClassInfo& from;
        bool expected;
    };
    // Probe and Heavy appear in both directions with opposite answers, so a kept answer that
    // ignored the direction would be caught in the second round.
    const Case cases[] = {
        {ClassInfo::Of<Probe>(), ClassInfo::Of<Probe>(), true},
        {ClassInfo::Of<Probe>(), ClassInfo::Of<Heavy>(), true},
        {ClassInfo::Of<Heavy>(), ClassInfo::Of<Probe>(), false},
        {ClassInfo::Of<IMarked>(), ClassInfo::Of<Heavy>(), true},
        {ClassInfo::Of<IMarked>(), ClassInfo::Of<Stray>(), false},
        {ClassInfo::Of<IEntity>(), ClassInfo::Of<Stray>(), true},
        {ClassInfo::Of<Heavy>(), ClassInfo::Of<Stray>(), false},
        {ClassInfo::Of<IMarked>(), ClassInfo::Of<Probe>(), true},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(c.to.IsAssignableFrom(c.from), c.expected)
                << c.to.Name() << " from " << c.from.Name() << ", round " << round;
        }
    }
}

TEST_F(EntityManagerTest, UnlistingMovesTheLastEntityIntoTheHole) {
    Probe& a = Create("a");
    Probe& b = Create("b");
    Probe& c = Create("c");
    a.Kill();
    // The list was a, b, c. Removing a moves c into slot 0 and shortens the list, giving c, b.
    // Callers can't rely on creation order once something has been removed.
    EXPECT_THAT(manager->FindEntities<Probe>(), ElementsAre(&c, &b));
}

TEST_F(EntityManagerTest, FindComponentsWarnsOnlyForTypesThatAreNotCached) {
    Probe& probe = Create("a");
    engine::ConsoleCapture console;
    // UpdateComponent is found without a warning although SetUp did not name it for caching.
    EXPECT_EQ(manager->FindComponents<UpdateComponent>().size(), 1u);
    EXPECT_THAT(manager->FindComponents<Marker>(), ElementsAre(probe.GetGameObject().GetComponent<Marker>()));
    EXPECT_EQ(console.Count(engine::LogLevel::Warning), 0u);
    EXPECT_THAT(manager->FindComponents<Probe>(), ElementsAre(&probe));
    EXPECT_THAT(manager->FindComponents<Probe>(), ElementsAre(&probe));
    // Each lookup of an uncached type warns again, so the two Probe lookups count as two.
    EXPECT_EQ(console.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Warning, "is not cached"));
}

TEST_F(EntityManagerTest, UpdateComponentRunsLatestCallbackFirstWithScaledDelta) {
    auto& object = engine::GameObject::Create("o");
    auto& update = object.AddComponent<UpdateComponent>();
    std::vector<std::string> order;
    std::vector<float> deltas;
    update
        .OnUpdate([&](float d) {
            order.push_back("first");
            deltas.push_back(d);
        })
        .OnUpdate([&](float d) {
            order.push_back("second");
            deltas.push_back(d);
        });
    // A frame of 0.02 s times 0.5 gives 0.01 s, and both callbacks receive the same scaled value.
    // Halving a float is exact here, so the test can compare without a tolerance.
    update.SetTimeMultiplier(0.5f);
    update.ProcessUpdate(0.02f);
    EXPECT_THAT(order, ElementsAre("second", "first"));
    EXPECT_THAT(deltas, ElementsAre(0.01f, 0.01f));
}

TEST_F(EntityManagerTest, FactoryPicksTheFirstTemplateOfTheRequestedTypeOrFailsWithItsName) {
    // Probe is listed first, so it serves requests for Entity; Heavy only its own.
    Entity& any = EntityManagerExtensions::CreateEntity<Entity>(*manager);
    // typeid applied to a reference of a polymorphic class yields the type of the object behind
    // it, so this sees through the Entity reference.
    EXPECT_EQ(typeid(any), typeid(Probe));
    Heavy& heavy = EntityManagerExtensions::CreateEntity<Heavy>(*manager);
    EXPECT_EQ(typeid(heavy), typeid(Heavy));

    // Caught by hand because the text to check is in ParamName, which EXPECT_THROW would not give
    // access to.
    try {
        static_cast<void>(EntityManagerExtensions::CreateEntity<Stray>(*manager));
        FAIL() << "no template carries a Stray";
    } catch (const ArgumentNullException& error) {
        EXPECT_THAT(error.ParamName(), testing::StartsWith("Cannot find prefab for type "));
        EXPECT_THAT(error.ParamName(), testing::HasSubstr("Stray"));
    }
}

TEST_F(EntityManagerTest, ListingTwiceOrUnlistingAStrangerFailsWithTheCacheMessages) {
    auto& object = engine::GameObject::Create("o");
    auto& marker = object.AddComponent<Marker>();
    Internal::ListCache<Marker> list;
    list.AddItem(marker);
    try {
        list.AddItem(marker);
        FAIL();
    } catch (const IndexOutOfRangeException& error) {
        // The wildcards leave room for whatever prefix the type name is printed with.
        EXPECT_THAT(error.what(), testing::MatchesRegex("Index exists item type=.*Marker cache type=.*Marker"));
    }
    // The rejected second add left the first listing intact: one removal succeeds, and only the
    // next one fails.
    list.RemoveItem(marker);
    try {
        list.RemoveItem(marker);
        FAIL();
    } catch (const IndexOutOfRangeException& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("Index not exists item type="));
    }
}

// A list that made room ahead (its index nodes made for a key no item has) lists, finds and
// unlists as one that did not, over a run of listings and unlistings in swap-with-last order.
TEST_F(EntityManagerTest, AReservedListKeepsTheOrderOfAPlainOne) {
    std::vector<Marker*> markers;
    for (int i = 0; i < 12; ++i) {
        markers.push_back(&engine::GameObject::Create("m" + std::to_string(i)).AddComponent<Marker>());
    }
    Internal::ListCache<Marker> plain;
    Internal::ListCache<Marker> reserved;
    // Less room than the twelve items need, so the list also has to grow past what it reserved.
    reserved.Reserve(8);
    EXPECT_EQ(reserved.Count(), 0u);
    // Applies one change to both lists and compares the full order after it. The fatal assertion
    // leaves only this lambda, so the remaining changes still run after a mismatch.
    const auto both = [&](auto&& change) {
        change(plain);
        change(reserved);
        ASSERT_EQ(reserved.Items(), plain.Items());
    };
    for (Marker* marker : markers) both([&](auto& list) { list.AddItem(*marker); });
    // Starting from 0 to 11, removing 3 puts 11 in its slot, and removing 0 puts 10 in the front.
    // Removing 11 then has to find it at its new place, slot 3, which a stale index would get
    // wrong. After 5 goes too, the order is 10, 1, 2, 9, 4, 8, 6, 7.
    for (const int i : {3, 0, 11, 5}) both([&](auto& list) { list.RemoveItem(*markers[static_cast<std::size_t>(i)]); });
    for (const int i : {0, 5, 3}) both([&](auto& list) { list.AddItem(*markers[static_cast<std::size_t>(i)]); });
    // Reserving again on a filled list must keep its entries and their positions.
    reserved.Reserve(40);
    for (const int i : {1, 2}) both([&](auto& list) { list.RemoveItem(*markers[static_cast<std::size_t>(i)]); });
    // Marker 11 was removed and never added back, so extra room must not make it look listed.
    EXPECT_THROW(reserved.RemoveItem(*markers[11]), IndexOutOfRangeException);
}

}  // namespace
