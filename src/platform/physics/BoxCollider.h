#pragma once

#include "platform/core/Vector.h"
#include "platform/physics/PhysicsTypes2D.h"
#include "platform/scene/Component.h"

class b2Fixture;

namespace engine {

class Body;

// A box, axis-aligned in its body's frame, that collides or, as a trigger, only reports
// overlaps. It attaches to the Body on its own GameObject or, failing that, the nearest Body on
// an ancestor, taking its place relative to that body when it attaches (enabled, or its object
// activated); without any Body it takes no part in the simulation (a warning is logged). The
// Transform's scale does not resize the box: sizes are in world units.
//
// Contacts: every begin-contact of a step is buffered and, right after the step, delivered to
// the ContactListener2D components of BOTH colliders' GameObjects (trigger when either collider
// is a trigger, collision otherwise). A delivery is dropped when either collider has left the
// simulation since the step (disabled, deactivated, destroyed, pooled and reused).
class BoxCollider final : public Component {
public:
    explicit BoxCollider(Vector2 size = {1.0f, 1.0f}, Vector2 offset = {0.0f, 0.0f}, bool isTrigger = false);
    ~BoxCollider() override;

    // Full width and height in world units; negative components count as their magnitude.
    [[nodiscard]] Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

    // Centre of the box relative to its GameObject, in world units.
    [[nodiscard]] Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);

    [[nodiscard]] bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    // Which other colliders this one may touch at all. A pair the filter parts makes no contacts
    // and is never tested, so it costs the step nothing. A change remakes the box like a new size
    // does: its pairs are looked at afresh on the next step.
    [[nodiscard]] ContactFilter2D Filter() const { return _filter; }
    void SetFilter(ContactFilter2D filter);

    // The body this collider is attached to, or nullptr.
    [[nodiscard]] Body* AttachedBody() const { return _attachedBody; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Body;
    friend class PhysicsWorld2D;

    // Joins the simulation on the nearest Body; without one, waits for the next step to look again.
    void Attach();
    // Leaves the simulation; the collider's handle moves on, so queued contacts become stale.
    void Detach();
    // New shape on the same body; queued contacts stay valid.
    void Rebuild();
    // Moves to the nearest Body (one was added closer than the current one).
    void Reattach();
    // Makes the fixture on the body and joins its list; MakeFixture only makes it.
    void CreateFixture(Body& body);
    void MakeFixture(Body& body);
    // Removes the fixture, if any, and leaves the body's list.
    void DestroyFixture();
    // The body is going and takes the fixture with it.
    void OnBodyGone();
    // The body leaves Box2D for a while and takes the fixture with it; the collider stays on it.
    void OnBodyParked();
    void InvalidateQueuedContacts();
    Body* FindBody() const;
    bool CanHearContacts() const;
    // One half of a buffered begin-contact: tells self's listeners about other.
    static void DeliverBeginContact(ColliderHandle self, ColliderHandle other, bool trigger);

    Vector2 _size;
    Vector2 _offset;
    bool _isTrigger;
    ContactFilter2D _filter;
    Body* _attachedBody = nullptr;
    b2Fixture* _fixture = nullptr;
    ColliderHandle _handle;
    bool _live = false;  // between OnEnable and OnDisable
    bool _warnedNoBody = false;
};

}  // namespace engine
