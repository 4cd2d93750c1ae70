#pragma once

namespace engine {

class BoxCollider;

// Implemented by a Component that wants to hear the contacts of the colliders on its own
// GameObject (a Component class derives from both). Calls come right after the physics step,
// never during it: once per begin-contact, for each party, with the other party's collider.
// Trigger when either collider is a trigger, collision otherwise. The world is unlocked then, so
// a handler may destroy or deactivate objects, switch bodies off and create new ones; it may not
// call Physics2D::Simulate. Only enabled listeners on active objects hear contacts.
//
// A party that leaves the simulation in a handler (deactivated, as a pool release does; its body
// switched off; its collider disabled) hears none of the step's contacts still queued, and none
// are delivered about it. engine::Destroy takes effect at the end of the frame: until then the
// object stays usable and keeps hearing; deactivate it first to end it for contacts at once.
class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;

    virtual void OnTriggerEnter2D(BoxCollider& other) { static_cast<void>(other); }
    virtual void OnCollisionEnter2D(BoxCollider& other) { static_cast<void>(other); }

protected:
    ContactListener2D() = default;
    ContactListener2D(const ContactListener2D&) = default;
    ContactListener2D& operator=(const ContactListener2D&) = default;
};

}  // namespace engine
