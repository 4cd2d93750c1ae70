#pragma once

// The one Box2D world behind engine::Physics2D, Body and BoxCollider. Only this folder includes
// it; game code talks to the components and to Physics2D.

#include <box2d/box2d.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes2D.h"
#include "platform/scene/FrameLoop.h"

namespace engine {

class Body;
class BoxCollider;
class Transform;

class PhysicsWorld2D final : private b2ContactListener {
public:
    // The process-wide world; created on first use and kept for the life of the process.
    static PhysicsWorld2D& Instance();

    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    b2World& World() { return *_world; }

    // Update: the frame loop steps the world in its tween phase (after the per-frame updates)
    // by the frame's scaled delta. Script: only Step does.
    SimulationMode2D Mode() const { return _mode; }
    void SetMode(SimulationMode2D mode) { _mode = mode; }

    // One step by delta seconds: transforms into bodies, Box2D step (begin-contacts buffered),
    // dynamic bodies back into transforms, then every buffered begin-contact to both parties.
    // Refused (error logged) while a step or its dispatch runs.
    void Step(float delta);
    bool IsStepping() const { return _stepping; }

    // Bodies that take part in the transform sync; a Body adds itself while its Box2D body
    // exists, and says when it becomes or stops being dynamic (only dynamic ones write back).
    void AddBody(Body& body);
    void RemoveBody(Body& body);
    void SetDynamic(Body& body, bool dynamic);
    // The placement revision of the body's Transform at its last sync (0 before the first).
    std::uint64_t& SyncedRevision(Body& body);

    // Collider slots. Register when the collider is made, Release when it goes; Renew bumps the
    // generation (the collider left the simulation) and answers the new handle.
    ColliderHandle RegisterCollider(BoxCollider& collider);
    void ReleaseCollider(ColliderHandle handle);
    ColliderHandle Renew(ColliderHandle handle);
    // The collider of a handle, or nullptr when the handle is stale.
    BoxCollider* Resolve(ColliderHandle handle) const;
    // Enabled colliders without a Body yet: looked at again at the start of every step; one
    // still without a Body then is reported once.
    void Wait(BoxCollider& collider);
    void StopWaiting(BoxCollider& collider);

    // Fixture user data of a slot.
    static std::uintptr_t ToUserData(ColliderHandle handle) { return handle.index + 1u; }

    // Test set-up: default gravity and mode, no buffered events; with no body left, a new Box2D
    // world, so that what a test sees does not depend on the proxies and bodies of earlier ones.
    void ResetSettings();

    const StepProfile2D& LastProfile() const { return _profile; }

    // Solver iterations. Movers are placed by script, so a step can start with a deep overlap;
    // enough position iterations resolve it within that step.
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 20;

private:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    void MakeWorld();
    void BeginContact(b2Contact* contact) override;
    void AttachWaiting();
    void Dispatch();

    struct Slot {
        BoxCollider* collider = nullptr;
        std::uint32_t generation = 0;
    };
    struct Event {
        ColliderHandle a;
        ColliderHandle b;
        bool trigger = false;
    };
    struct Synced {
        Body* body = nullptr;
        Transform* transform = nullptr;
        std::uint64_t revision = 0;
        bool watching = false;  // its Transform reports changes into _moved
    };
    // Per entry of _bodies, whether its Transform may have moved since the body last followed
    // it. Most bodies (walls, blocks) never move, so the look before the step reads these bytes
    // instead of every Transform. An entry is cleared only once its body has caught up, so every
    // entry at 0 has its Transform's revision, and the bodies synced are the ones a look at every
    // Transform would find, in the same order.
    enum MoveFlag : std::uint8_t {
        Unmoved = 0,
        Reported = 1,  // by the Transform itself (Transform::ReportChangesTo)
        // A second body on one Transform, which reports to one watcher only: looked at every step.
        AlwaysLooked = 2,
    };

    void SyncMovedToBodies();

    std::optional<b2World> _world;
    std::vector<Synced> _bodies;
    std::vector<std::uint8_t> _moved;
    // Per entry of _bodies, 1 for a dynamic body: the only ones the solver moves.
    std::vector<std::uint8_t> _dynamic;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<Event> _events;  // reused from step to step
    std::vector<BoxCollider*> _waiting;
    StepProfile2D _profile;
    SimulationMode2D _mode = SimulationMode2D::Update;
    PhaseRegistration _frameHook;
    bool _stepping = false;
};

}  // namespace engine
