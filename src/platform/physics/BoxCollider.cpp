#include "platform/physics/BoxCollider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Console.h"
#include "platform/physics/Body.h"
#include "platform/physics/ContactListener2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

constexpr float DegreesToRadians = 0.017453292f;
// Box2D cannot make a polygon of no area; thinner boxes are widened to this half extent.
constexpr float MinHalfExtent = b2_linearSlop;

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A failing handler must not cost the other parties their contacts: log it and go on.
void ReportHandlerFailure(const Component& listener, const char* what) {
    Console::Error("Contact handler on '" + listener.GetGameObject().Name() + "' failed: " + what, true);
}

// Whether a component's class derives from ContactListener2D, remembered per class: a delivery
// would otherwise try a failing cast on each of the party's other components (transform, body,
// collider ...), every contact.
bool MayListen(const Component& component) {
    struct Known {
        const std::type_info* type;
        bool listens;
    };
    static std::vector<Known> known;
    const std::type_info& type = typeid(component);
    for (const Known& entry : known) {
        if (entry.type == &type) {  // a second copy of a class's type_info only adds a record
            return entry.listens;
        }
    }
    const bool listens = dynamic_cast<const ContactListener2D*>(&component) != nullptr;
    known.push_back({&type, listens});
    return listens;
}

}  // namespace

BoxCollider::BoxCollider(Vector2 size, Vector2 offset, bool isTrigger)
    : _size(size), _offset(offset), _isTrigger(isTrigger) {
    _handle = PhysicsWorld2D::Instance().RegisterCollider(*this);
}

BoxCollider::~BoxCollider() {
    Detach();
    PhysicsWorld2D& world = PhysicsWorld2D::Instance();
    world.StopWaiting(*this);
    world.ReleaseCollider(_handle);
}

void BoxCollider::SetSize(Vector2 size) {
    _size = size;
    Rebuild();
}

void BoxCollider::SetOffset(Vector2 offset) {
    _offset = offset;
    Rebuild();
}

void BoxCollider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    Rebuild();
}

void BoxCollider::SetFilter(ContactFilter2D filter) {
    _filter = filter;
    Rebuild();
}

void BoxCollider::OnEnable() {
    _live = true;
    Attach();
}

void BoxCollider::OnDisable() {
    _live = false;
    Detach();
}

void BoxCollider::OnDestroy() {
    _live = false;
    Detach();
}

Body* BoxCollider::FindBody() const {
    for (const Transform* transform = &GetTransform(); transform != nullptr; transform = transform->Parent()) {
        if (Body* body = transform->GetGameObject().GetComponent<Body>()) {
            return body;
        }
    }
    return nullptr;
}

void BoxCollider::Attach() {
    if (!_live || _fixture != nullptr || _attachedBody != nullptr) {
        return;  // in, or waiting on a parked body that brings it back in
    }
    PhysicsWorld2D& world = PhysicsWorld2D::Instance();
    if (world.World().IsLocked()) {
        Console::Error("BoxCollider: cannot join the simulation while the physics step runs");
        return;
    }
    Body* body = FindBody();
    if (body != nullptr) {
        body->EnsureBody();
    }
    if (body != nullptr && body->_parked) {
        world.StopWaiting(*this);
        // Out of the simulation for now: the body makes the fixture when it comes back.
        _attachedBody = body;
        body->_colliders.push_back(this);
        return;
    }
    if (body == nullptr || body->_body == nullptr) {
        // A Body may still be added to this object or an ancestor; the next step looks again.
        world.Wait(*this);
        return;
    }
    world.StopWaiting(*this);
    CreateFixture(*body);
}

void BoxCollider::CreateFixture(Body& body) {
    MakeFixture(body);
    if (_fixture != nullptr) {
        body._colliders.push_back(this);
    }
}

void BoxCollider::MakeFixture(Body& body) {
    if (!IsFinite(_size) || !IsFinite(_offset)) {
        Console::Warning("BoxCollider on '" + GetGameObject().Name() +
                         "': size and offset must be finite numbers; the collider stays out of the simulation");
        return;
    }
    const float halfWidth = std::max(std::fabs(_size.x) * 0.5f, MinHalfExtent);
    const float halfHeight = std::max(std::fabs(_size.y) * 0.5f, MinHalfExtent);

    // The box's centre and angle in the body's frame. Scale does not resize the box.
    b2Vec2 centre(_offset.x, _offset.y);
    float angle = 0.0f;
    const Transform& own = GetTransform();
    const Transform& bodyTransform = body.GetTransform();
    if (&own != &bodyTransform) {
        const Vector3 ownOrigin = own.Position();
        const Vector3 bodyOrigin = bodyTransform.Position();
        const b2Vec2 offset = b2Mul(b2Rot(own.RotationZ() * DegreesToRadians), centre);
        const b2Vec2 world(ownOrigin.x + offset.x, ownOrigin.y + offset.y);
        centre = b2MulT(b2Rot(bodyTransform.RotationZ() * DegreesToRadians),
                        b2Vec2(world.x - bodyOrigin.x, world.y - bodyOrigin.y));
        angle = (own.RotationZ() - bodyTransform.RotationZ()) * DegreesToRadians;
    }

    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight, centre, angle);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = 0.0f;  // movers slide along walls
    def.restitution = 0.0f;
    def.isSensor = _isTrigger;
    def.filter.categoryBits = _filter.category;
    def.filter.maskBits = _filter.mask;
    def.userData.pointer = PhysicsWorld2D::ToUserData(_handle);
    _fixture = body._body->CreateFixture(&def);
    if (_fixture != nullptr) {
        _attachedBody = &body;
    }
}

void BoxCollider::DestroyFixture() {
    Body* body = _attachedBody;
    _attachedBody = nullptr;
    if (body == nullptr) {
        return;
    }
    auto& list = body->_colliders;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (_fixture != nullptr) {
        body->_body->DestroyFixture(_fixture);
        _fixture = nullptr;
    }
}

void BoxCollider::Detach() {
    PhysicsWorld2D& world = PhysicsWorld2D::Instance();
    world.StopWaiting(*this);
    if (_fixture == nullptr) {
        DestroyFixture();  // leaves a parked body's list
        return;
    }
    if (world.World().IsLocked()) {
        Console::Error("BoxCollider: cannot leave the simulation while the physics step runs");
        return;
    }
    DestroyFixture();
    InvalidateQueuedContacts();
}

void BoxCollider::Rebuild() {
    // Same collider, new shape: contacts already queued for it stay valid.
    if (!_live || PhysicsWorld2D::Instance().World().IsLocked()) {
        return;
    }
    Body* body = _attachedBody;
    if (_fixture == nullptr && body != nullptr && body->_parked) {
        // Parked: the new shape is made when the body comes back, after the fixtures that a
        // rebuild in the simulation would have left before it.
        auto& list = body->_colliders;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        list.push_back(this);
        return;
    }
    if (_fixture == nullptr) {
        Attach();  // a shape refused before may be fine now
        return;
    }
    DestroyFixture();
    CreateFixture(*body);
}

void BoxCollider::Reattach() {
    if (_fixture != nullptr) {
        DestroyFixture();
        InvalidateQueuedContacts();
    } else {
        DestroyFixture();  // leaves a parked body's list
    }
    Attach();
}

void BoxCollider::OnBodyGone() {
    // Box2D frees the fixture with the body.
    _fixture = nullptr;
    _attachedBody = nullptr;
    InvalidateQueuedContacts();
}

void BoxCollider::OnBodyParked() {
    // The fixture goes with the Box2D body; the body makes a new one when it comes back.
    _fixture = nullptr;
    InvalidateQueuedContacts();
}

void BoxCollider::InvalidateQueuedContacts() { _handle = PhysicsWorld2D::Instance().Renew(_handle); }

bool BoxCollider::CanHearContacts() const {
    return _live && _fixture != nullptr && _attachedBody != nullptr && _attachedBody->IsInSimulation();
}

void BoxCollider::DeliverBeginContact(ColliderHandle selfHandle, ColliderHandle otherHandle, bool trigger) {
    PhysicsWorld2D& world = PhysicsWorld2D::Instance();
    const auto bothStillThere = [&] {
        const BoxCollider* self = world.Resolve(selfHandle);
        const BoxCollider* other = world.Resolve(otherHandle);
        return self != nullptr && other != nullptr && self->CanHearContacts() && other->CanHearContacts();
    };
    if (!bothStillThere()) {
        return;
    }
    BoxCollider& self = *world.Resolve(selfHandle);
    BoxCollider& other = *world.Resolve(otherHandle);

    // Snapshot: a handler may add components to the object while we walk. Reused from call to
    // call (deliveries never nest: Simulate refuses to run inside one).
    struct Listener {
        ContactListener2D* listener;
        Ref<Component> component;
    };
    static std::vector<Listener> listeners;
    listeners.clear();
    for (const auto& component : self.GetGameObject().Components()) {
        if (!MayListen(*component)) {
            continue;
        }
        if (auto* listener = dynamic_cast<ContactListener2D*>(component.get())) {
            listeners.push_back({listener, Ref<Component>(component.get())});
        }
    }
    for (const Listener& entry : listeners) {
        // An earlier handler may have ended either party: it then hears nothing more.
        if (!bothStillThere()) {
            return;
        }
        Component* component = entry.component.Get();
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        try {
            if (trigger) {
                entry.listener->OnTriggerEnter2D(other);
            } else {
                entry.listener->OnCollisionEnter2D(other);
            }
        } catch (const std::exception& error) {
            ReportHandlerFailure(*component, error.what());
        } catch (...) {
            ReportHandlerFailure(*component, "unknown exception");
        }
    }
}

}  // namespace engine
