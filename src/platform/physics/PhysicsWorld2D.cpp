#include "platform/physics/PhysicsWorld2D.h"

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

const b2Vec2 DefaultGravity(0.0f, -9.81f);

float Milliseconds(Clock::duration span) { return std::chrono::duration<float, std::milli>(span).count(); }

// Keeps the stepping flag raised for the step and its dispatch, whatever leaves them.
class SteppingGuard {
public:
    explicit SteppingGuard(bool& flag) : _flag(flag) { _flag = true; }
    ~SteppingGuard() { _flag = false; }
    SteppingGuard(const SteppingGuard&) = delete;
    SteppingGuard& operator=(const SteppingGuard&) = delete;

private:
    bool& _flag;
};

// Calls visit(i) for every raised flag, in order of i; runs of lowered flags are passed over
// eight at a time. visit may lower or raise flags, but not add or remove any.
template <typename Visit>
void ForEachRaised(const std::vector<std::uint8_t>& flags, Visit&& visit) {
    const std::uint8_t* const data = flags.data();
    const std::size_t count = flags.size();
    std::size_t i = 0;
    for (std::uint64_t word = 0; i + sizeof word <= count; i += sizeof word) {
        std::memcpy(&word, data + i, sizeof word);
        if (word == 0) {
            continue;
        }
        for (std::size_t k = i; k < i + sizeof word; ++k) {
            if (data[k] != 0) {
                visit(k);
            }
        }
    }
    for (; i < count; ++i) {
        if (data[i] != 0) {
            visit(i);
        }
    }
}

}  // namespace

PhysicsWorld2D& PhysicsWorld2D::Instance() {
    // Never destroyed: components that outlive static destruction order still find their world.
    static PhysicsWorld2D* const world = new PhysicsWorld2D();
    return *world;
}

PhysicsWorld2D::PhysicsWorld2D() {
    MakeWorld();
    _frameHook = FrameLoop::AddPhaseHandler(FramePhase::Tweens, [this] {
        if (_mode == SimulationMode2D::Update) {
            Step(Time::DeltaTime());
        }
    });
}

PhysicsWorld2D::~PhysicsWorld2D() { _world->SetContactListener(nullptr); }

void PhysicsWorld2D::MakeWorld() {
    _world.emplace(DefaultGravity);
    _world->SetAllowSleeping(false);
    // Nothing here applies forces (gravity is not one), so there are none to clear each step.
    _world->SetAutoClearForces(false);
    _world->SetContactListener(this);
}

void PhysicsWorld2D::Step(float delta) {
    if (_stepping) {
        Console::Error("Physics2D.Simulate: called from inside the physics step or its contact dispatch; ignored");
        return;
    }
    if (!std::isfinite(delta) || delta < 0.0f) {
        Console::Error("Physics2D.Simulate: the delta must be a finite number of seconds, 0 or more; ignored");
        return;
    }
    SteppingGuard guard(_stepping);
    _profile = {};

    // Each phase ends where the next begins, so one clock read serves both.
    const auto start = Clock::now();
    AttachWaiting();
    SyncMovedToBodies();
    const auto synced = Clock::now();

    _events.clear();
    _world->Step(delta, VelocityIterations, PositionIterations);
    const auto stepped = Clock::now();
    _profile.contacts = static_cast<int>(_events.size());

    ForEachRaised(_dynamic, [this](std::size_t i) { _bodies[i].body->SyncFromBody(); });
    const auto written = Clock::now();

    Dispatch();
    const auto dispatched = Clock::now();
    _profile.syncIn = Milliseconds(synced - start);
    _profile.step = Milliseconds(stepped - synced);
    _profile.syncOut = Milliseconds(written - stepped);
    _profile.dispatch = Milliseconds(dispatched - written);
}

void PhysicsWorld2D::SyncMovedToBodies() {
    ForEachRaised(_moved, [this](std::size_t i) {
        Synced& entry = _bodies[i];
        if (entry.transform->PlacementRevision() != entry.revision) {
            entry.body->SyncToBody(entry.revision);
        }
        // A body that could not follow (switched off) is looked at again next step.
        if (_moved[i] == Reported && entry.transform->PlacementRevision() == entry.revision) {
            _moved[i] = Unmoved;
        }
    });
}

void PhysicsWorld2D::ResetSettings() {
    if (_bodies.empty() && !_stepping) {
        MakeWorld();
    }
    _world->SetGravity(DefaultGravity);
    _mode = SimulationMode2D::Update;
    _events.clear();
}

void PhysicsWorld2D::AddBody(Body& body) {
    const std::size_t index = _bodies.size();
    Transform& transform = body.GetTransform();
    const bool watching = !transform.ReportsChanges();
    body._worldIndex = index;
    // Revision 0 with a raised flag: the first step syncs it.
    _bodies.push_back({&body, &transform, 0, watching});
    _moved.push_back(watching ? Reported : AlwaysLooked);
    _dynamic.push_back(body.Type() == BodyType::Dynamic ? 1 : 0);
    if (watching) {
        transform.ReportChangesTo(&_moved, index);
    }
}

void PhysicsWorld2D::RemoveBody(Body& body) {
    const std::size_t index = body._worldIndex;
    if (index >= _bodies.size() || _bodies[index].body != &body) {
        Console::Error("PhysicsWorld2D.RemoveBody: the body is not registered (a bug in the physics layer)");
        return;
    }
    if (_bodies[index].watching) {
        _bodies[index].transform->ReportChangesTo(nullptr, 0);
    }
    if (index + 1 != _bodies.size()) {
        _bodies[index] = _bodies.back();
        _moved[index] = _moved.back();
        _dynamic[index] = _dynamic.back();
        Synced& moved = _bodies[index];
        moved.body->_worldIndex = index;
        if (moved.watching) {
            moved.transform->ReportChangesTo(&_moved, index);
        }
    }
    _bodies.pop_back();
    _moved.pop_back();
    _dynamic.pop_back();
    body._worldIndex = static_cast<std::size_t>(-1);
}

void PhysicsWorld2D::SetDynamic(Body& body, bool dynamic) {
    if (body._worldIndex < _bodies.size() && _bodies[body._worldIndex].body == &body) {
        _dynamic[body._worldIndex] = dynamic ? 1 : 0;
    }
}

std::uint64_t& PhysicsWorld2D::SyncedRevision(Body& body) {
    // Only bodies with a Box2D body ask, and those are always registered.
    return _bodies[body._worldIndex].revision;
}

void PhysicsWorld2D::Wait(BoxCollider& collider) {
    if (std::find(_waiting.begin(), _waiting.end(), &collider) == _waiting.end()) {
        _waiting.push_back(&collider);
    }
}

void PhysicsWorld2D::StopWaiting(BoxCollider& collider) {
    _waiting.erase(std::remove(_waiting.begin(), _waiting.end(), &collider), _waiting.end());
}

void PhysicsWorld2D::AttachWaiting() {
    if (_waiting.empty()) {
        return;
    }
    const std::vector<BoxCollider*> waiting = _waiting;
    for (BoxCollider* collider : waiting) {
        collider->Attach();
        if (!collider->_warnedNoBody && collider->FindBody() == nullptr) {
            collider->_warnedNoBody = true;
            Console::Warning("BoxCollider on '" + collider->GetGameObject().Name() +
                             "' has no Body on its object or an ancestor; it takes no part in the physics");
        }
    }
}

ColliderHandle PhysicsWorld2D::RegisterCollider(BoxCollider& collider) {
    std::uint32_t index = 0;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].collider = &collider;
    return {index, _slots[index].generation};
}

void PhysicsWorld2D::ReleaseCollider(ColliderHandle handle) {
    if (Resolve(handle) == nullptr) {
        return;
    }
    Slot& slot = _slots[handle.index];
    slot.collider = nullptr;
    ++slot.generation;
    _freeSlots.push_back(handle.index);
}

ColliderHandle PhysicsWorld2D::Renew(ColliderHandle handle) {
    if (Resolve(handle) == nullptr) {
        return handle;
    }
    return {handle.index, ++_slots[handle.index].generation};
}

BoxCollider* PhysicsWorld2D::Resolve(ColliderHandle handle) const {
    if (handle.index >= _slots.size()) {
        return nullptr;
    }
    const Slot& slot = _slots[handle.index];
    return slot.generation == handle.generation ? slot.collider : nullptr;
}

void PhysicsWorld2D::BeginContact(b2Contact* contact) {
    // The world is locked here: only record the pair, with the generations it has now.
    const auto handleOf = [this](b2Fixture* fixture) {
        const std::uintptr_t data = fixture->GetUserData().pointer;
        ColliderHandle handle;
        if (data == 0 || data - 1 >= _slots.size()) {
            return handle;
        }
        handle.index = static_cast<std::uint32_t>(data - 1);
        handle.generation = _slots[handle.index].generation;
        return handle;
    };
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (a->GetUserData().pointer == 0 || b->GetUserData().pointer == 0) {
        return;
    }
    _events.push_back({handleOf(a), handleOf(b), a->IsSensor() || b->IsSensor()});
}

void PhysicsWorld2D::Dispatch() {
    // Handlers may destroy, disable or reuse colliders; each delivery re-checks both handles.
    for (std::size_t i = 0; i < _events.size(); ++i) {
        const Event event = _events[i];
        BoxCollider::DeliverBeginContact(event.a, event.b, event.trigger);
        BoxCollider::DeliverBeginContact(event.b, event.a, event.trigger);
    }
    _events.clear();
}

}  // namespace engine

// Box2D times every island and every phase of its step with gettimeofday, only to fill a profile
// (b2World::GetProfile) that nothing here reads; our own StepProfile2D times the phases we care
// about. At tens of nanoseconds a call, seven calls an island, that was a fifth of a step with
// twenty bullets in flight. The library calls its timer through the dynamic linker, so these
// definitions take the place of its own for the whole process, and Box2D's profile reads zero.
// They sit in this file because the linker keeps it in every program that has a physics world.
b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
