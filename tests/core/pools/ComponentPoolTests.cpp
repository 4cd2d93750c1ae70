/*
 * Tests pools that hand out scene components and take them back for reuse. Create returns an item
 * with its own release action; the item is active while it is out, and release deactivates it and
 * puts it back on top of the waiting ones. ComponentPoolIndexer stores an item's place among those
 * handed out, which is how a release finds what to remove. The counting factory shows whether an
 * item was newly made or reused, and the other tests cover release actions called twice or too
 * late, pools per type, and factories that add a parent or copy a template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/pools/ComponentFactories.h"
#include "core/pools/ComponentPool.h"
#include "core/pools/GenericComponentPool.h"
#include "core/pools/StaticComponentPool.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "support/ProcessState.h"

namespace {

using Orvane::ComponentPool;
using Orvane::ComponentPoolIndexer;
using Orvane::StaticComponentPool;
using Orvane::Type;

class Bullet : public engine::Component {
public:
    explicit Bullet(int serial) : serial(serial) {}
    // Counts from 1 in the order of making, so a test can tell which object it was handed.
    const int serial;
};

class Tank : public engine::Component {};

// Makes a new object per call, numbering bullets in creation order.
class CountingFactory : public Orvane::IComponentFactory {
public:
    int made = 0;
    engine::Component* Create(const Type& type) override {
        auto& object = engine::GameObject::Create("pooled");
        // Raised before the bullet is built, so the first serial is 1. Tanks count too, and a type
        // other than Tank yields a Bullet.
        ++made;
        if (type == Type::Of<Tank>()) return &object.AddComponent<Tank>();
        return &object.AddComponent<Bullet>(made);
    }
};

class PoolFixture : public testsupport::ProcessTest {
protected:
    // The cast is unchecked, so pass only components known to be Bullets.
    static int Serial(engine::Component* c) { return static_cast<Bullet*>(c)->serial; }
    // Gives the position among the handed-out items, or -1 while the item waits in the pool. The
    // indexer is fetched without a null check, so the item must have come from a pool.
    static int Index(engine::Component* c) { return c->GetGameObject().GetComponent<ComponentPoolIndexer>()->Index(); }

    std::shared_ptr<CountingFactory> factory = std::make_shared<CountingFactory>();
    std::shared_ptr<Orvane::NullComponentDestroyer> destroyer = std::make_shared<Orvane::NullComponentDestroyer>();
};

TEST_F(PoolFixture, ReservedObjectsWaitDeactivatedAndTheLastMadeGoesFirst) {
    // The last argument makes three items up front. They are taken from the top like a stack, so
    // serial 3 goes out first and the factory is not called again.
    StaticComponentPool pool(Type::Of<Bullet>(), factory, destroyer, 3);
    EXPECT_EQ(factory->made, 3);
    EXPECT_EQ(pool.InactiveCount(), 3u);
    auto [item, release] = pool.Create();
    EXPECT_EQ(factory->made, 3);
    EXPECT_EQ(Serial(item), 3);
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());
    EXPECT_EQ(Index(item), 0);
    release();
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
    EXPECT_EQ(Index(item), -1);
}

// Copies made ahead stand in for the clones Create would make, and for nothing else: a released
// object still goes out first, so what play is handed is the same as without them.
TEST_F(PoolFixture, PreparedCopiesGoOutOnlyWhereACloneWouldBeMade) {
    StaticComponentPool pool(Type::Of<Bullet>(), factory, destroyer, 0);
    // Prepared copies are counted apart from released ones, but both are part of Size.
    pool.Reserve(2);
    EXPECT_EQ(factory->made, 2);
    EXPECT_EQ(pool.PreparedCount(), 2u);
    EXPECT_EQ(pool.Size(), 2u);

    auto a = pool.Create();
    EXPECT_EQ(factory->made, 2);
    // On its way out a copy loses its prepared mark, becomes active and gets an index like any
    // other item.
    EXPECT_FALSE(engine::IsPrepared(a.item->GetGameObject()));
    EXPECT_TRUE(a.item->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Index(a.item), 0);
    a.release();
    auto b = pool.Create();
    EXPECT_EQ(b.item, a.item) << "a released object goes before a prepared one";
    EXPECT_EQ(pool.PreparedCount(), 1u);

    auto c = pool.Create();
    // c used up the last prepared copy, so this call has to make a third object. With b at 0 and c
    // at 1, d gets index 2.
    auto d = pool.Create();
    EXPECT_EQ(pool.PreparedCount(), 0u);
    EXPECT_EQ(factory->made, 3);
    EXPECT_EQ(Index(d.item), 2);

    pool.Reserve(3);  // already holds three
    EXPECT_EQ(factory->made, 3);
    // Reserve takes the total the pool should hold, not a number to add: with three objects
    // already out, asking for four makes one.
    pool.Reserve(4);
    EXPECT_EQ(factory->made, 4);
    EXPECT_EQ(pool.Size(), 4u);
}

TEST_F(PoolFixture, ReleasedObjectsComeBackLastInFirstOut) {
    StaticComponentPool pool(Type::Of<Bullet>(), factory, destroyer, 0);
    auto a = pool.Create();
    auto b = pool.Create();
    a.release();
    b.release();
    // The release action is thrown away here, yet the item stays out: the next Create returns a,
    // not b again. Dropping an action does not release.
    EXPECT_EQ(pool.Create().item, b.item);
    EXPECT_EQ(pool.Create().item, a.item);
    EXPECT_EQ(factory->made, 2);
}

TEST_F(PoolFixture, ReleaseFillsItsHoleWithTheLastHandedOut) {
    StaticComponentPool pool(Type::Of<Bullet>(), factory, destroyer, 0);
    auto a = pool.Create();
    auto b = pool.Create();
    auto c = pool.Create();
    // Vacates index 0, and c, the last one handed out, moves from 2 into it while b stays at 1.
    // Removal shifts no other items, but the order of handing out is lost.
    a.release();
    EXPECT_EQ(Index(c.item), 0);
    EXPECT_EQ(Index(b.item), 1);
    EXPECT_EQ(pool.ActiveCount(), 2u);
}

TEST_F(PoolFixture, ReleasingTwiceOrAfterReuseDoesNothing) {
    StaticComponentPool pool(Type::Of<Bullet>(), factory, destroyer, 0);
    auto a = pool.Create();
    auto b = pool.Create();
    a.release();
    // The first release moved b to index 0, where a had been. A repeat that trusted the old index
    // would remove b instead.
    a.release();
    EXPECT_EQ(pool.ActiveCount(), 1u);
    EXPECT_EQ(pool.InactiveCount(), 1u);
    EXPECT_EQ(Index(b.item), 0);

    auto again = pool.Create();  // the same object as a, handed out anew
    ASSERT_EQ(again.item, a.item);
    a.release();  // a stale action must not take it from its new holder
    EXPECT_TRUE(again.item->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.ActiveCount(), 2u);
    again.release();
    EXPECT_FALSE(again.item->GetGameObject().ActiveSelf());
}

TEST_F(PoolFixture, ActionsOutlivingThePoolDoNothing) {
    std::function<void()> release;
    {
        StaticComponentPool pool(Type::Of<Bullet>(), factory, destroyer, 0);
        // Keeps the action alone; the pool is destroyed at the end of the block, so the action
        // must recognise that its pool is gone.
        release = pool.Create().release;
    }
    release();
    SUCCEED();
}

TEST_F(PoolFixture, ComponentPoolMakesAPoolPerTypeOnFirstUse) {
    // The list gives the number of objects to make per type at construction. Types not in it get a
    // pool at their first Create, as Tank does below.
    ComponentPool pool(factory, destroyer, {{&Type::Of<Bullet>(), 2}});
    EXPECT_EQ(factory->made, 2);
    EXPECT_EQ(pool.Find(Type::Of<Tank>()), nullptr);
    auto tank = pool.Create(Type::Of<Tank>());
    EXPECT_EQ(factory->made, 3);
    EXPECT_NE(dynamic_cast<Tank*>(tank.item), nullptr);
    ASSERT_NE(pool.Find(Type::Of<Tank>()), nullptr);
    EXPECT_EQ(pool.Find(Type::Of<Tank>())->ActiveCount(), 1u);
    // Served from the two bullets made at the start, so the factory count stays at 3.
    pool.Create(Type::Of<Bullet>());
    EXPECT_EQ(factory->made, 3);
}

TEST_F(PoolFixture, ViewFactoryParentsNewObjectsOnly) {
    auto& view = engine::GameObject::Create("layer");
    view.GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
    auto viewed = Orvane::FactoryExtensions::AddView(factory, view.GetTransform());
    StaticComponentPool pool(Type::Of<Bullet>(), viewed, destroyer, 0);
    auto a = pool.Create();
    EXPECT_EQ(&a.item->GetTransform().Parent()->GetGameObject(), &view);
    // A local position of zero puts the object at the view's own place instead of keeping its
    // former world position.
    EXPECT_EQ(a.item->GetTransform().LocalPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    a.release();
    // Detaching the object while it waits shows that reuse skips the factory: it comes back
    // without a parent, and the view is not applied again.
    a.item->GetTransform().SetParent(nullptr);
    auto reused = pool.Create();
    EXPECT_EQ(reused.item, a.item);
    EXPECT_EQ(reused.item->GetTransform().Parent(), nullptr);
}

TEST_F(PoolFixture, ObjectsDestroyedOutsideThePoolAreDropped) {
    StaticComponentPool pool(Type::Of<Bullet>(), factory, destroyer, 1);
    auto a = pool.Create();
    a.release();
    // Destroys the object while it waits in the pool, behind the pool's back. The next Create must
    // pass over the dead entry and make serial 2 instead of handing it out.
    engine::Destroy(a.item->GetGameObject());
    engine::FrameLoop::RunFrame(1.0f / 60.0f);
    auto fresh = pool.Create();
    EXPECT_EQ(factory->made, 2);
    EXPECT_EQ(Serial(fresh.item), 2);
    // The action refers to the destroyed object and must leave the new one alone, so one item
    // stays active.
    a.release();
    EXPECT_EQ(pool.ActiveCount(), 1u);
}

// A pooled object whose disable hook gives itself back again, as an entity ending twice would.
class SelfReleasing : public engine::Component {
public:
    std::function<void()> release;
    int disabled = 0;

protected:
    void OnDisable() override {
        ++disabled;
        // Release deactivates the object, which runs this hook, so the action is entered a second
        // time before the first call has returned.
        if (release) release();
    }
};

class SelfReleasingFactory : public Orvane::IComponentFactory {
public:
    engine::Component* Create(const Type&) override {
        return &engine::GameObject::Create("self").AddComponent<SelfReleasing>();
    }
};

TEST_F(PoolFixture, ReleaseFromTheObjectsOwnDisableHookIsHarmless) {
    StaticComponentPool pool(Type::Of<SelfReleasing>(), std::make_shared<SelfReleasingFactory>(), destroyer, 0);
    auto a = pool.Create();
    auto b = pool.Create();
    auto* self = static_cast<SelfReleasing*>(a.item);
    self->release = a.release;
    // The nested call must find the item already given back. Otherwise it could be put among the
    // waiting ones twice, or b could be removed from the index it has just moved to.
    a.release();
    EXPECT_EQ(self->disabled, 1);
    EXPECT_EQ(pool.ActiveCount(), 1u);
    EXPECT_EQ(pool.InactiveCount(), 1u);
    EXPECT_EQ(Index(b.item), 0);
}

TEST_F(PoolFixture, GenericPoolHandsOutItsTypeAndGivesBackAMismatch) {
    Orvane::GenericComponentPool<Bullet> bullets(factory, 1);
    auto [bullet, release] = bullets.Create(Type::Of<Bullet>());
    EXPECT_EQ(bullet->serial, 1);
    release();
    // The factory makes a Tank that cannot be cast to Bullet. As the caller gets an exception and
    // no release action, the pool has to take the object back itself before throwing.
    EXPECT_THROW(bullets.Create(Type::Of<Tank>()), Orvane::InvalidCastException);
    EXPECT_EQ(engine::SceneManager::FindFirstObjectByType<Tank>(), nullptr) << "the mismatch must be given back";
}

TEST_F(PoolFixture, TemplateFactoryCopiesItsTemplateAndWarnsOnAnotherType) {
    engine::Template original{"tank", [](engine::GameObject& root) { root.AddComponent<Tank>(); }};
    // The factory is tied to one type. Asking for another logs an error but still returns a copy
    // of the template, so callers get a Tank even when they asked for a Bullet.
    Orvane::TemplateComponentFactory templates(original, Type::Of<Tank>());
    engine::ConsoleCapture capture;
    engine::Component* first = templates.Create(Type::Of<Tank>());
    EXPECT_NE(dynamic_cast<Tank*>(first), nullptr);
    EXPECT_TRUE(capture.Lines().empty());
    engine::Component* second = templates.Create(Type::Of<Bullet>());
    EXPECT_NE(dynamic_cast<Tank*>(second), nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Invalid type: expected $"));
}

}  // namespace
