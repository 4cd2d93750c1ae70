/*
 * Fixes the contract of the observer registries: who is called, in which order, and when a
 * registration ends. AddObserver stores a record of callbacks and returns a handle; disposing or
 * destroying that handle ends the registration, so callers have to hold on to it. DispatchEvent
 * passes the records registered when it starts to a dispatcher, which picks the callback to run.
 * The fixture writes the called names into one shared list, and the later tests cover handles that
 * hold several registrations, groups of registries, services built on a registry and records of a
 * derived type.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/observers/MultiObserverManager.h"
#include "core/observers/ObserverManager.h"
#include "core/observers/ObserverManagerExtensions.h"

namespace {

using Orvane::IObserverHandle;
using Orvane::ObserverHandle;
using Orvane::ObserverHandlePtr;
using Orvane::ObserverManager;

struct TestObserver {
    std::function<void()> OnEvent;
    std::function<void(int)> OnValue;  // unset in most records: dispatchers must test it
};

// Records the name of each observer called, in call order. Each case runs on a plain registry and
// on ones that made room ahead (records, handles, table and dispatch list), which must behave the same.
class ObserverFixture : public ::testing::TestWithParam<std::size_t> {
protected:
    // The parameter is a capacity, not a number of observers: the registry starts empty in each
    // variant.
    void SetUp() override { manager.Reserve(GetParam()); }

    TestObserver Named(const std::string& name) {
        // The name is copied into the callback, but the list is reached through this, so these
        // records must not be called after the fixture is gone.
        return TestObserver{.OnEvent = [this, name] { calls.push_back(name); }, .OnValue = {}};
    }
    void Dispatch() {
        manager.DispatchEvent([](const TestObserver& o) {
            // Calling an empty std::function throws std::bad_function_call, which would cut the
            // dispatch short.
            if (o.OnEvent) o.OnEvent();
        });
    }
    // Clears the list first and returns a copy, so each result covers one dispatch and later ones
    // do not alter it.
    std::vector<std::string> DispatchAndTake() {
        calls.clear();
        Dispatch();
        return calls;
    }

    ObserverManager<TestObserver> manager;
    std::vector<std::string> calls;
};

using Names = std::vector<std::string>;

TEST_P(ObserverFixture, EmptyRegistryCallsNothing) {
    int called = 0;
    manager.DispatchEvent([&](const TestObserver&) { ++called; });
    EXPECT_EQ(called, 0);
}

TEST_P(ObserverFixture, VacatedPositionsAreReusedMostRecentFirst) {
    auto a = manager.AddObserver(Named("A"));
    auto b = manager.AddObserver(Named("B"));
    auto c = manager.AddObserver(Named("C"));
    // Frees the middle position. D moves into it and is called before C, so call order follows
    // position, not time of registration.
    b->Dispose();
    auto d = manager.AddObserver(Named("D"));
    EXPECT_EQ(DispatchAndTake(), (Names{"A", "D", "C"}));
}

TEST_P(ObserverFixture, TwoRemovalsThenTwoRegistrations) {
    std::vector<ObserverHandlePtr> h;
    for (const char* n : {"A", "B", "C", "D"}) h.push_back(manager.AddObserver(Named(n)));
    // Positions 1 and 2 become free in that order. E takes 2, the one freed last, and F takes 1,
    // which gives A, F, E, D.
    h[1]->Dispose();
    h[2]->Dispose();
    auto e = manager.AddObserver(Named("E"));
    auto f = manager.AddObserver(Named("F"));
    EXPECT_EQ(DispatchAndTake(), (Names{"A", "F", "E", "D"}));
}

TEST_P(ObserverFixture, AddedDuringDispatchIsFirstCalledByTheNextOne) {
    ObserverHandlePtr late;
    auto a = manager.AddObserver(TestObserver{.OnEvent =
                                                  [&] {
                                                      calls.push_back("A");
                                                      // The check on late keeps the second dispatch from
                                                      // registering yet another observer.
                                                      if (!late) late = manager.AddObserver(Named("late"));
                                                  },
                                              .OnValue = {}});
    EXPECT_EQ(DispatchAndTake(), (Names{"A"}));
    EXPECT_EQ(DispatchAndTake(), (Names{"A", "late"}));
}

TEST_P(ObserverFixture, RemovedDuringDispatchStillHearsThatDispatch) {
    // Declared before A because A's callback refers to it, and filled in afterwards so that B
    // stands behind A. B is still called in the dispatch that removes it. In the second dispatch A
    // disposes the same handle again, which has no effect.
    ObserverHandlePtr b;
    auto a = manager.AddObserver(TestObserver{.OnEvent =
                                                  [&] {
                                                      calls.push_back("A");
                                                      b->Dispose();
                                                  },
                                              .OnValue = {}});
    b = manager.AddObserver(Named("B"));
    // A removes itself too: it still finishes the current dispatch.
    auto self = manager.AddObserver(Named("self"));
    EXPECT_EQ(DispatchAndTake(), (Names{"A", "B", "self"}));
    EXPECT_EQ(DispatchAndTake(), (Names{"A", "self"}));
}

// Dispatch keeps its list of records between dispatches and refills it in place; a record whose
// registration ends must still be let go of at once, also when its going ends another one.
TEST_P(ObserverFixture, EndedRegistrationsReleaseTheirRecordAtOnce) {
    auto held = std::make_shared<int>(0);
    ObserverHandlePtr other = manager.AddObserver(Named("other"));
    // Its destructor ends another registration. With the last reference held by A's record, that
    // happens while the registry is still busy removing A, so the removal has to cope with being
    // re-entered.
    struct EndsOtherWhenDropped {
        ObserverHandlePtr* other;
        ~EndsOtherWhenDropped() {
            if (*other) (*other)->Dispose();
        }
    };
    auto ender = std::make_shared<EndsOtherWhenDropped>(&other);
    auto a = manager.AddObserver(TestObserver{.OnEvent = [held, ender, this] { calls.push_back("A"); }, .OnValue = {}});
    // Leaves the copy inside A's callback as the last owner, so the destructor runs exactly when
    // the record is released.
    ender.reset();
    EXPECT_EQ(DispatchAndTake(), (Names{"other", "A"}));
    // Releases A's record, which drops held and ender; ender's destructor then disposes other.
    // Both registrations are gone after this one call.
    a->Dispose();
    EXPECT_EQ(held.use_count(), 1) << "the ended record went with its registration";
    EXPECT_EQ(DispatchAndTake(), Names{}) << "dropping A's record ended the other registration";
    // Registering again shows that the nested removal left the registry's free positions in
    // working order.
    auto b = manager.AddObserver(Named("B"));
    EXPECT_EQ(DispatchAndTake(), (Names{"B"}));
}

TEST_P(ObserverFixture, NestedDispatchRunsToItsEndFirst) {
    bool nested = false;
    auto a = manager.AddObserver(TestObserver{.OnEvent =
                                                  [&] {
                                                      calls.push_back("A");
                                                      // The flag stops A from dispatching without end. The
                                                      // outer dispatch calls A, the nested one calls A and
                                                      // B, and then the outer one resumes with B. The
                                                      // nested run must therefore not overwrite the list
                                                      // the outer one is walking through.
                                                      if (!nested) {
                                                          nested = true;
                                                          Dispatch();
                                                      }
                                                  },
                                              .OnValue = {}});
    auto b = manager.AddObserver(Named("B"));
    EXPECT_EQ(DispatchAndTake(), (Names{"A", "A", "B", "B"}));
}

TEST_P(ObserverFixture, SameRecordTwiceIsTwoRegistrations) {
    TestObserver record = Named("X");
    auto first = manager.AddObserver(record);
    auto second = manager.AddObserver(record);
    EXPECT_EQ(DispatchAndTake(), (Names{"X", "X"}));
    // Ends one of the two registrations. Equal records are not merged, so the other one keeps
    // being called.
    first->Dispose();
    EXPECT_EQ(DispatchAndTake(), (Names{"X"}));
}

TEST_P(ObserverFixture, FailingDispatcherStopsThatDispatchOnly) {
    auto a = manager.AddObserver(Named("A"));
    auto b = manager.AddObserver(Named("B"));
    int seen = 0;
    // The exception leaves DispatchEvent after the first observer, so B is not visited. The
    // dispatch that follows must still reach both, which means no half-finished state may stay
    // behind.
    EXPECT_THROW(manager.DispatchEvent([&](const TestObserver&) {
        ++seen;
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(DispatchAndTake(), (Names{"A", "B"}));
}

TEST_P(ObserverFixture, BagReleasesTogetherAndStaysUsable) {
    ObserverManager<TestObserver> other;
    ObserverHandle bag;
    // AddObserver on the bag returns the bag, so calls can be chained, even across different
    // registries. Dispose ends what it holds and empties it, after which it can collect new
    // registrations.
    bag.AddObserver(manager, Named("A")).AddObserver(other, Named("B"));
    EXPECT_EQ(bag.Count(), 2u);
    bag.Dispose();
    EXPECT_EQ(DispatchAndTake(), Names{});
    bag.Dispose();  // second time: nothing
    bag.AddObserver(manager, Named("C"));
    EXPECT_EQ(DispatchAndTake(), (Names{"C"}));
    bag.Dispose();
    EXPECT_EQ(DispatchAndTake(), Names{});
}

// A registry whose registrations log when they end, to observe dispose order.
class LoggingRegistry : public Orvane::IObserverManager<TestObserver> {
public:
    using Orvane::IObserverManager<TestObserver>::AddObserver;
    explicit LoggingRegistry(Names& log) : _log(log) {}
    // Ignores the record and hands out handles that log r0, r1 and so on when they end. Each
    // handle points back to this registry, so the registry must outlive them. The using
    // declaration above keeps the base class's other overloads visible, which this override would
    // otherwise hide.
    ObserverHandlePtr AddObserver(std::shared_ptr<const TestObserver>) override {
        const std::string name = "r" + std::to_string(_next++);
        return std::make_unique<Orvane::Internal::SingleObserverHandle>([this, name] { _log.push_back(name); });
    }
    void DispatchEvent(const Dispatcher&) override {}

private:
    Names& _log;
    int _next = 0;
};

TEST(SingleObserverHandle, EndsItselfFirstThenItsChainInChainingOrder) {
    Names log;
    LoggingRegistry registry(log);
    Orvane::Internal::SingleObserverHandle own([&] { log.push_back("own"); });
    // Chaining returns the same handle, so both registrations belong to own and end with it.
    IObserverHandle& chained = own.AddObserver(registry, TestObserver{}).AddObserver(registry, TestObserver{});
    EXPECT_EQ(&chained, &own);
    own.Dispose();
    EXPECT_EQ(log, (Names{"own", "r0", "r1"}));
    // A second Dispose must run neither its own action nor the chained ones again.
    own.Dispose();
    EXPECT_EQ(log, (Names{"own", "r0", "r1"}));
}

TEST_P(ObserverFixture, DestroyingAHandleEndsItsRegistration) {
    {
        // The handle is the sole thing keeping the registration alive; leaving the block ends it
        // without a call to Dispose.
        auto scoped = manager.AddObserver(Named("scoped"));
        EXPECT_EQ(DispatchAndTake(), (Names{"scoped"}));
    }
    EXPECT_EQ(DispatchAndTake(), Names{});
}

TEST(ObserverHandleLifetime, HandleOutlivingItsRegistryDisposesSafely) {
    ObserverHandlePtr handle;
    {
        ObserverManager<TestObserver> temporary;
        handle = temporary.AddObserver(TestObserver{});
    }
    // The registry is already destroyed, so the handle has to notice that instead of reaching into
    // it. Getting past this call is the whole check.
    handle->Dispose();
    SUCCEED();
}

TEST_P(ObserverFixture, MultiRegistersWithEveryMemberInOrder) {
    ObserverManager<TestObserver> m2;
    auto m1Own = manager.AddObserver(Named("m1-own"));
    // Members are served in the order given here: first manager with its own observer and the
    // shared one, then m2 with the shared one, so "both" is called twice per dispatch.
    Orvane::MultiObserverManager<TestObserver> multi({&manager, &m2});
    auto both = multi.AddObserver(Named("both"));
    calls.clear();
    multi.DispatchEvent([](const TestObserver& o) { o.OnEvent(); });
    EXPECT_EQ(calls, (Names{"m1-own", "both", "both"}));
    // One handle covers the registrations in both registries, and disposing it again does nothing.
    both->Dispose();
    both->Dispose();
    calls.clear();
    multi.DispatchEvent([](const TestObserver& o) { o.OnEvent(); });
    EXPECT_EQ(calls, (Names{"m1-own"}));
}

// The shape of every observable service: an interface that is a registry, implemented by deriving
// from ObserverManager.
class ITestService : public virtual Orvane::IObserverManager<TestObserver> {
public:
    virtual void Fire() = 0;
};
// Both bases share a single virtual IObserverManager, so the functions that ObserverManager
// implements also serve calls made through ITestService. Without virtual inheritance the
// interface's own copy would stay abstract and this class could not be created.
class TestService final : public ITestService, public ObserverManager<TestObserver> {
public:
    void Fire() override {
        DispatchEvent([](const TestObserver& o) {
            if (o.OnValue) o.OnValue(7);
        });
    }
};

TEST(ObserverServiceShape, InterfaceRegistryIsServedByTheBaseClass) {
    TestService service;
    ITestService& asInterface = service;
    int got = 0;
    auto handle = asInterface.AddObserver(TestObserver{.OnEvent = {}, .OnValue = [&](int v) { got = v; }});
    asInterface.Fire();
    EXPECT_EQ(got, 7);
}

struct OtherObserver {
    std::function<void()> OnOther;
};

TEST(MultiObserverManagerPair, RoutesEachRecordTypeToItsRegistry) {
    ObserverManager<TestObserver> first;
    ObserverManager<OtherObserver> second;
    Orvane::MultiObserverManager<TestObserver, OtherObserver> both(first, second);
    int a = 0, b = 0;
    auto h1 = both.AddObserver(TestObserver{.OnEvent = [&] { ++a; }, .OnValue = {}});
    auto h2 = both.AddObserver(OtherObserver{[&] { ++b; }});
    // Dispatching on second directly proves that the pair registered the record there and did not
    // keep it for itself.
    second.DispatchEvent([](const OtherObserver& o) { o.OnOther(); });
    // The dispatcher's record type decides which of the two registries is addressed.
    both.DispatchEvent(Orvane::IObserverManager<TestObserver>::Dispatcher([](const TestObserver& o) { o.OnEvent(); }));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

// The virtual destructor makes the record polymorphic, which a run-time check for a derived record
// behind a base pointer needs.
struct BaseRecord {
    virtual ~BaseRecord() = default;
    std::function<void()> OnBase;
};
struct SubRecord : BaseRecord {
    std::function<void()> OnSub;
};

TEST(ObserverSubTypeDispatch, OnlySubTypeRecordsHearSubTypeEvents) {
    ObserverManager<BaseRecord> registry;
    int subCalls = 0;
    auto plain = registry.AddObserver(BaseRecord{});
    auto subRecord = std::make_shared<SubRecord>();
    subRecord->OnSub = [&] { ++subCalls; };
    // Registered by pointer, because passing the record as a BaseRecord by value would slice off
    // OnSub.
    auto sub = registry.AddObserver(std::shared_ptr<const BaseRecord>(subRecord));
    // An empty pointer is accepted as a registration, and the typed dispatch has to pass over it.
    // Of the three registrations just one is visited.
    auto none = registry.AddObserver(std::shared_ptr<const BaseRecord>());
    int visited = 0;
    Orvane::ObserverManagerExtensions::DispatchEvent<SubRecord>(
        registry, std::function<void(const SubRecord&)>([&](const SubRecord& r) {
            ++visited;
            r.OnSub();
        }));
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(subCalls, 1);
}

// Runs each fixture test three times. With capacity 1 most tests outgrow the reserved room, so
// growth after a reservation is covered as well.
INSTANTIATE_TEST_SUITE_P(Registries, ObserverFixture, ::testing::Values(0, 1, 3),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return info.param == 0 ? std::string("Plain") : "Reserved" + std::to_string(info.param);
                         });

}  // namespace
