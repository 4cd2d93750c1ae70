#pragma once

#include "platform/core/Vector.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class b2Body;

namespace engine {

class BoxCollider;
class PhysicsWorld2D;

// Static bodies never move by themselves; kinematic ones are moved only by script; dynamic ones
// are also pushed by the solver. Box2D makes contacts only when one of the two bodies is dynamic,
// so everything that must hear contacts with walls and blocks (the hero, bullets) is dynamic; a
// trigger that only meets dynamic bodies (an enemy meets the hero's bullets) can be kinematic,
// which costs the step less: Box2D keeps kinematic bodies asleep, since only script moves them,
// and updates their contacts through the dynamic party.
enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    bool simulated = true;      // false: the body and its colliders take no part in the simulation
    float gravityScale = 0.0f;  // moving things are steered by script, never pulled
    bool fixedRotation = true;  // contacts push movers out without turning them
};

// A 2D physics body on a GameObject. Its colliders are the enabled BoxColliders on its own
// object and on descendants that have no nearer Body. Positions are in world units (one unit is
// one map cell), rotations in degrees about z.
//
// Sync with the Transform: before each step a body whose Transform moved since the last sync
// (world position or rotation differs) is moved to it; after the step a dynamic body that the
// solver moved writes its position (z kept) and rotation back to its Transform. Sleeping is off.
class Body final : public Component {
public:
    explicit Body(BodyDef def = {});
    ~Body() override;

    [[nodiscard]] BodyType Type() const { return _def.type; }
    void SetType(BodyType type);

    // Switches the body in or out of the simulation; a body out of it makes and reports no
    // contacts. Not while the physics step runs (contact handlers run after it, so they may).
    [[nodiscard]] bool Simulated() const { return _def.simulated; }
    void SetSimulated(bool simulated);

    [[nodiscard]] float GravityScale() const { return _def.gravityScale; }
    void SetGravityScale(float scale);

    // World position of the body. Setting it moves the body and its Transform at once (z kept).
    [[nodiscard]] Vector2 Position() const;
    void SetPosition(Vector2 position);

    // Rotation in degrees about z. Setting it turns the body and its Transform at once.
    [[nodiscard]] float Rotation() const;
    void SetRotation(float degrees);

    // Whether the body is in the Box2D simulation now (simulated, enabled, active in hierarchy).
    [[nodiscard]] bool IsInSimulation() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class BoxCollider;
    friend class PhysicsWorld2D;

    void EnsureBody();
    // Creates the Box2D body, switched off, where the Transform is.
    b2Body* MakeBody();
    void DestroyBody();
    // Out of the simulation, static and kinematic bodies leave Box2D altogether (parked), and
    // come back with their colliders when they return.
    void Park();
    void Unpark();
    // In the simulation exactly when simulated, enabled and active in the hierarchy.
    void RefreshEnabled();
    // Before the step: follow the Transform if it moved (always when forced). syncedRevision is
    // the Transform's placement revision at the last sync; the world keeps it.
    void SyncToBody(std::uint64_t& syncedRevision, bool force = false);
    // After the step: a dynamic body that the solver moved writes its pose to its Transform.
    void SyncFromBody();
    // Colliders of this object and its descendants whose nearest Body this is move here.
    void AttachWaitingColliders();

    b2Body* _body = nullptr;
    BodyDef _def;
    // Attached; each detaches itself before it goes. Listed in the order their fixtures were
    // made (Box2D lists them the other way round); a parked body's colliders have none.
    std::vector<BoxCollider*> _colliders;
    Vector2 _syncedPosition{0.0f, 0.0f};  // the Transform's pose at the last sync
    float _syncedDegrees = 0.0f;
    float _syncedRadians = 0.0f;
    std::size_t _worldIndex = static_cast<std::size_t>(-1);
    bool _live = false;  // between OnEnable and OnDisable
    bool _parked = false;
    // What Box2D held of a parked body beyond its definition (its awake flag also says how a
    // kinematic body is made).
    bool _parkedAwake = true;
    Vector2 _parkedVelocity{0.0f, 0.0f};
    float _parkedSpin = 0.0f;
};

}  // namespace engine
