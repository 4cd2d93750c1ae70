#pragma once

#include <cstdint>

#include "platform/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

// A behaviour attached to a GameObject. Components are made only by GameObject::AddComponent
// (constructing one any other way throws) and are destroyed with their object.
//
// Hooks, all called by the scene on the main thread:
// - Awake: once, when the component first sits on an object that is active in the hierarchy:
//   at AddComponent on an active object; after the whole copy is built for a template copy or
//   a scene being loaded; at the first activation for an object that was inactive until then.
//   A component whose object never becomes active never awakes (and gets no OnDestroy).
// - OnEnable / OnDisable: alternate strictly, following "awake, enabled and active in the
//   hierarchy"; OnEnable directly follows Awake when the component is enabled; OnDisable runs
//   before OnDestroy.
// - Update: once per frame, in the frame loop's update phase, while active and enabled; a
//   component added during a frame's update phase first updates on the next frame. A component
//   that keeps the base Update (it does nothing) is left out of the update walk after its first
//   call, so the many objects that only hold data cost the frame nothing.
// - OnDestroy: when the object is really destroyed (end of the frame after engine::Destroy, a
//   scene replacement), only for components that awoke.
// An exception thrown by a hook is written to the console as an error and the scene goes on.
class Component : public Object {
public:
    virtual ~Component();

    [[nodiscard]] GameObject& GetGameObject() const noexcept { return *_gameObject; }
    [[nodiscard]] Transform& GetTransform() const noexcept;

    // A disabled component gets no Update and receives OnDisable (when it was enabled).
    [[nodiscard]] bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);

    // Enabled and on an object that is active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const noexcept;

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update();
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class detail::SceneStore;

    GameObject* _gameObject;
    std::uint64_t _firstUpdateEpoch = 0;
    bool _enabled = true;
    bool _awakened = false;
    bool _live = false;  // OnEnable delivered and OnDisable not yet
    bool _destroyCalled = false;
    bool _updates = true;  // false once the base Update ran: nothing to update
};

}  // namespace engine
