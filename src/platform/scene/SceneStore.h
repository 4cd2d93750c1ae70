#pragma once

// Internal to platform/scene: the process-wide owner of every GameObject and the machinery
// behind the hooks. Other folders use GameObject, SceneManager, Templates and FrameLoop.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace engine::detail {

class SceneStore {
public:
    static SceneStore& Instance();

    GameObject& CreateObject(std::string name, Transform* parent);
    void Attach(GameObject& object, std::unique_ptr<Component> component);

    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    // Relinks child under parent (nullptr: a root) and runs the activity hooks that follow.
    void Relink(Transform& child, Transform* parent);
    void MakePersistent(GameObject& object);

    // While a build runs (a template copy, a scene builder) added components do not awake;
    // the outermost EndBuild awakes them, in the order they were added.
    void BeginBuild() noexcept { ++_buildDepth; }
    void EndBuild();
    [[nodiscard]] bool Building() const noexcept { return _buildDepth > 0; }
    // A preparation is a build whose hooks are kept on the copy's root instead of run (see
    // engine::Preparation); EndPrepare takes the ones added since BeginPrepare and leaves the
    // root inactive. FinishPrepared puts it in play as a copy made at that moment.
    [[nodiscard]] std::size_t BeginPrepare();
    void EndPrepare(std::size_t begin, GameObject* root);
    void FinishPrepared(GameObject& root);

    void RequestDestroy(GameObject& object);
    // Destroys every object requested so far, including requests made by its hooks.
    void ProcessDestroyRequests();
    // Hooks, then frees the object and its subtree at once.
    void DestroyNow(GameObject& object);
    // Scene replacement (keepPersistent) or full reset.
    void DestroyAll(bool keepPersistent);

    void RunUpdate();
    // A component of object turned out to have no Update of its own.
    // (It stays on the update list until the walk ends.)
    void LeftUpdates(const GameObject& object) noexcept { --_updaters[object._storeIndex]; }
    [[nodiscard]] Component* FindFirst(bool (*matches)(const Component&)) const;

    // Drops leftover bookkeeping of a reset.
    void ResetBookkeeping();

private:
    SceneStore() = default;

    void AwakeComponent(Component& component);
    void AwakeWaiting(const std::vector<Ref<Component>>& components);
    // Delivers OnEnable or OnDisable when the component's wanted state changed.
    void Refresh(Component& component);
    // Recomputes active-in-hierarchy below object and runs the hooks that follow.
    void RefreshSubtree(GameObject& object);
    void Invoke(Component& component, void (Component::*hook)(), const char* hookName);
    void Free(GameObject& root);
    template <class T>
    struct SpanGuard;
    void Compact();
    void ProcessDestroyRounds();
    void DestroyAllRounds(bool keepPersistent);
    void UpdateAll();
    // Runs the due Updates of the object at index, leaving it when one destroys or deactivates it.
    void UpdateObject(std::size_t index);
    // Lists object for the update walk when it has an updater and is active in its hierarchy.
    void ListForUpdate(const GameObject& object);
    // Drops the entries whose objects no longer qualify (after a walk) or renumbers the whole
    // list (after a compaction).
    void PruneUpdateList();
    void RebuildUpdateList();

    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order; null = freed
    // Beside _objects: how many components past the Transform may still have an Update to run
    // (0 for freed objects), so the update walk passes the many data-only objects without
    // touching them.
    std::vector<std::uint32_t> _updaters;
    // Store indices, ascending, of the objects the update walk visits: every object with an
    // updater that is active in its hierarchy is on it, so the walk passes neither the data-only
    // objects nor the waiting pooled ones. Objects that stop qualifying leave after the walk.
    std::vector<std::size_t> _updateList;
    std::uint64_t _updateListVersion = 0;  // moves at each insertion: a running walk re-finds its place
    std::vector<Ref<Component>> _pendingAwake;
    std::vector<Ref<Component>> _spareAwake;       // an emptied waiting list, kept for the next build
    std::vector<Ref<Component>> _activationStack;  // RefreshSubtree's components, nested calls above
    std::vector<GameObject*> _finishing;           // FinishPrepared's copy, in store order
    std::vector<Ref<GameObject>> _destroyRequests;
    // DestroyNow's and Free's lists, each call a span above the calls it runs in.
    std::vector<GameObject*> _scratchObjects;
    std::vector<Ref<Component>> _scratchComponents;
    int _buildDepth = 0;
    int _walkDepth = 0;  // walks over _objects by index are running: no compaction
    bool _needsCompaction = false;
    std::uint64_t _updateEpoch = 0;
};

// Scene loads, kept by SceneManager.cpp; driven by the frame loop.
void CompleteFinishedLoads();
void ActivateRequestedLoads();

}  // namespace engine::detail
