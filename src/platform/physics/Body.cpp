#include "platform/physics/Body.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Console.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

constexpr float DegreesToRadians = 0.017453292f;
constexpr float RadiansToDegrees = 57.29578f;

// Box2D keeps a body's pose through its centre of mass, so a body the solver left alone can
// read back a few ulps away from where it was put. Smaller differences are not motion.
constexpr float PositionEpsilon = 1e-5f;

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Body::Body(BodyDef def) : _def(def) {}

Body::~Body() { DestroyBody(); }

void Body::SetType(BodyType type) {
    _def.type = type;
    PhysicsWorld2D::Instance().SetDynamic(*this, type == BodyType::Dynamic);
    if (_body != nullptr) {
        _body->SetType(ToBox2D(type));
        _body->SetAwake(type != BodyType::Kinematic);
    }
    _parkedAwake = type != BodyType::Kinematic;
}

void Body::SetSimulated(bool simulated) {
    _def.simulated = simulated;
    RefreshEnabled();
}

void Body::SetGravityScale(float scale) {
    _def.gravityScale = scale;
    if (_body != nullptr) {
        _body->SetGravityScale(scale);
    }
}

Vector2 Body::Position() const {
    if (_body != nullptr) {
        const b2Vec2 position = _body->GetPosition();
        return {position.x, position.y};
    }
    if (_parked) {
        return _syncedPosition;  // where Box2D would still hold the body
    }
    const Vector3 position = GetTransform().Position();
    return {position.x, position.y};
}

void Body::SetPosition(Vector2 position) {
    Transform& transform = GetTransform();
    transform.SetPosition({position.x, position.y, transform.Position().z});
    if (_body == nullptr && !_parked) {
        return;
    }
    // Take the value the Transform really holds, so the next step sees nothing new.
    const Vector3 placed = transform.Position();
    _syncedPosition = {placed.x, placed.y};
    if (_body != nullptr) {
        _body->SetTransform(b2Vec2(placed.x, placed.y), _body->GetAngle());
    }
}

float Body::Rotation() const {
    if (_body != nullptr && _body->GetAngle() != _syncedRadians) {
        return _body->GetAngle() * RadiansToDegrees;
    }
    return _body != nullptr || _parked ? _syncedDegrees : GetTransform().RotationZ();
}

void Body::SetRotation(float degrees) {
    Transform& transform = GetTransform();
    transform.SetRotationZ(degrees);
    if (_body == nullptr && !_parked) {
        return;
    }
    _syncedDegrees = transform.RotationZ();
    _syncedRadians = _syncedDegrees * DegreesToRadians;
    if (_body != nullptr) {
        _body->SetTransform(_body->GetPosition(), _syncedRadians);
    }
}

bool Body::IsInSimulation() const { return _body != nullptr && _body->IsEnabled(); }

void Body::Awake() {
    EnsureBody();
    AttachWaitingColliders();
}

void Body::OnEnable() {
    _live = true;
    RefreshEnabled();
}

void Body::OnDisable() {
    _live = false;
    RefreshEnabled();
}

void Body::OnDestroy() { DestroyBody(); }

void Body::EnsureBody() {
    if (_body != nullptr || _parked) {
        return;
    }
    PhysicsWorld2D& world = PhysicsWorld2D::Instance();
    if (world.World().IsLocked()) {
        Console::Error(
            "Body: cannot be created while the physics step runs; create it from a contact handler or later");
        return;
    }
    // Script places kinematic bodies, so integrating them would change nothing; asleep, they stay
    // out of the solver's islands until a dynamic body pushing them wakes them.
    _parkedAwake = _def.type != BodyType::Kinematic;
    if (MakeBody() != nullptr) {
        world.AddBody(*this);
    }
}

b2Body* Body::MakeBody() {
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    _syncedPosition = {position.x, position.y};
    _syncedDegrees = transform.RotationZ();
    _syncedRadians = _syncedDegrees * DegreesToRadians;

    b2BodyDef def;
    def.type = ToBox2D(_def.type);
    def.position.Set(position.x, position.y);
    def.angle = _syncedRadians;
    def.fixedRotation = _def.fixedRotation;
    def.gravityScale = _def.gravityScale;
    def.allowSleep = false;
    def.awake = _parkedAwake;
    def.enabled = false;  // switched on by OnEnable
    _body = PhysicsWorld2D::Instance().World().CreateBody(&def);
    return _body;
}

void Body::DestroyBody() {
    PhysicsWorld2D& world = PhysicsWorld2D::Instance();
    if (_body == nullptr && !_parked) {
        return;
    }
    // Box2D frees the fixtures with the body: the colliders must forget theirs first.
    const std::vector<BoxCollider*> colliders = _colliders;
    for (BoxCollider* collider : colliders) {
        collider->OnBodyGone();
    }
    _colliders.clear();
    world.RemoveBody(*this);
    if (_body != nullptr) {
        world.World().DestroyBody(_body);
    }
    _body = nullptr;
    _parked = false;
}

void Body::RefreshEnabled() {
    const bool wanted = _def.simulated && _live;
    if (_body == nullptr) {
        if (_parked && wanted) {
            Unpark();
        }
        return;
    }
    if (_body->IsEnabled() == wanted) {
        return;
    }
    if (PhysicsWorld2D::Instance().World().IsLocked()) {
        Console::Error("Body: cannot switch simulation while the physics step runs");
        return;
    }
    if (wanted) {
        // The Transform may have moved while the body was out.
        SyncToBody(PhysicsWorld2D::Instance().SyncedRevision(*this), true);
        _body->SetEnabled(true);
        return;
    }
    if (_def.type != BodyType::Dynamic) {
        Park();
        return;
    }
    _body->SetEnabled(false);
    // Contacts queued for this body's colliders are no longer theirs to hear.
    for (BoxCollider* collider : _colliders) {
        collider->InvalidateQueuedContacts();
    }
}

void Body::Park() {
    // Box2D walks every body it holds, switched off or not, several times a step; a pooled block
    // or enemy would cost that for as long as it waits. The solver never moves static and
    // kinematic bodies, so where they sit in Box2D's body list changes nothing, and they can
    // leave it: the fixtures go with the body (their proxies and contacts exactly as switching
    // the body off removes them), and the colliders stay attached to get theirs back.
    _parkedAwake = _body->IsAwake();
    const b2Vec2 velocity = _body->GetLinearVelocity();
    _parkedVelocity = {velocity.x, velocity.y};
    _parkedSpin = _body->GetAngularVelocity();
    for (BoxCollider* collider : _colliders) {
        collider->OnBodyParked();
    }
    PhysicsWorld2D::Instance().World().DestroyBody(_body);
    _body = nullptr;
    _parked = true;
}

void Body::Unpark() {
    PhysicsWorld2D& world = PhysicsWorld2D::Instance();
    if (world.World().IsLocked()) {
        Console::Error("Body: cannot switch simulation while the physics step runs");
        return;
    }
    // Made where the Transform is now, as switching it on would move it there; switched on only
    // once its fixtures are back, in the order Box2D listed them, so their proxies come in the
    // same order too.
    if (MakeBody() == nullptr) {
        return;
    }
    _parked = false;
    world.SyncedRevision(*this) = GetTransform().PlacementRevision();
    _body->SetLinearVelocity(b2Vec2(_parkedVelocity.x, _parkedVelocity.y));
    _body->SetAngularVelocity(_parkedSpin);
    const std::vector<BoxCollider*> colliders = _colliders;
    for (BoxCollider* collider : colliders) {
        collider->MakeFixture(*this);
        if (collider->_fixture == nullptr) {
            collider->DestroyFixture();  // refused its shape: out until it changes, as on any body
        }
    }
    _body->SetEnabled(true);
}

void Body::SyncToBody(std::uint64_t& syncedRevision, bool force) {
    if (_body == nullptr || (!force && !_body->IsEnabled())) {
        return;
    }
    const Transform& transform = GetTransform();
    // Most bodies (walls, blocks) never move: an unchanged placement needs no world position.
    if (!force && transform.PlacementRevision() == syncedRevision) {
        return;
    }
    syncedRevision = transform.PlacementRevision();
    const Vector3 position = transform.Position();
    const float degrees = transform.RotationZ();
    if (!force && position.x == _syncedPosition.x && position.y == _syncedPosition.y && degrees == _syncedDegrees) {
        return;
    }
    _syncedPosition = {position.x, position.y};
    if (degrees != _syncedDegrees) {
        _syncedDegrees = degrees;
        _syncedRadians = degrees * DegreesToRadians;
    }
    _body->SetTransform(b2Vec2(position.x, position.y), _syncedRadians);
}

void Body::SyncFromBody() {
    if (_body == nullptr || _def.type != BodyType::Dynamic || !_body->IsEnabled()) {
        return;
    }
    const b2Vec2 position = _body->GetPosition();
    const float radians = _body->GetAngle();
    const bool moved = std::fabs(position.x - _syncedPosition.x) > PositionEpsilon ||
                       std::fabs(position.y - _syncedPosition.y) > PositionEpsilon;
    const bool turned = radians != _syncedRadians;
    if (!moved && !turned) {
        return;
    }
    Transform& transform = GetTransform();
    if (moved) {
        transform.SetPosition({position.x, position.y, transform.Position().z});
        const Vector3 placed = transform.Position();
        _syncedPosition = {placed.x, placed.y};
    }
    if (turned) {
        transform.SetRotationZ(radians * RadiansToDegrees);
        _syncedDegrees = transform.RotationZ();
        _syncedRadians = radians;
    }
}

void Body::AttachWaitingColliders() {
    // Colliders that came before this body (or sit on descendants and went to a farther body)
    // move here now; the rest attach themselves when they are enabled.
    for (BoxCollider* collider : GetGameObject().GetComponentsInChildren<BoxCollider>()) {
        if (collider->AttachedBody() != this && collider->FindBody() == this) {
            collider->Reattach();
        }
    }
}

}  // namespace engine
