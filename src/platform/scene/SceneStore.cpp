#include "platform/scene/SceneStore.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Console.h"
#include "platform/scene/Transform.h"

namespace engine::detail {

namespace {

// Hooks may keep creating and destroying objects from their own destruction hooks; past this
// many rounds the rest waits for the next frame instead of spinning.
constexpr int MaxDestroyRounds = 16;

// Holds compaction of the object list back while a batch frees many objects, so that the
// batch compacts once instead of once per object.
class WalkGuard {
public:
    explicit WalkGuard(int& depth) : _depth(depth) { ++_depth; }
    ~WalkGuard() { --_depth; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    int& _depth;
};

void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) {
        CollectSubtree(child->GetGameObject(), out);
    }
}

}  // namespace

SceneStore& SceneStore::Instance() {
    // Never destroyed: components may still be reached from other statics at exit.
    static auto* store = new SceneStore();
    return *store;
}

// Pops a span pushed on one of the store's scratch stacks, also when a hook throws past Invoke.
template <class T>
struct SceneStore::SpanGuard {
    std::vector<T>& stack;
    std::size_t begin;
    ~SpanGuard() { stack.resize(begin); }
};

GameObject& SceneStore::CreateObject(std::string name, Transform* parent) {
    if (parent != nullptr && !parent->IsAlive()) {
        throw std::invalid_argument("GameObject::Create: the parent of \"" + name + "\" is destroyed");
    }
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), parent));
    object->_storeIndex = _objects.size();
    GameObject& result = *object;
    _objects.push_back(std::move(object));
    _updaters.push_back(0);
    return result;
}

void SceneStore::Attach(GameObject& object, std::unique_ptr<Component> component) {
    Component& added = *component;
    added._firstUpdateEpoch = _updateEpoch + 1;
    object._components.push_back(std::move(component));
    ++_updaters[object._storeIndex];
    ListForUpdate(object);
    if (Building()) {
        _pendingAwake.emplace_back(added);
    } else if (object._activeInHierarchy && !object._destroying) {
        AwakeComponent(added);
    }
}

void SceneStore::SetActive(GameObject& object, bool active) {
    if (object._activeSelf == active) {
        return;
    }
    object._activeSelf = active;
    RefreshSubtree(object);
}

void SceneStore::SetEnabled(Component& component, bool) { Refresh(component); }

void SceneStore::Relink(Transform& child, Transform* parent) {
    GameObject& object = child.GetGameObject();
    bool wasPersistent = child.Root().GetGameObject()._persistent;
    if (Transform* old = child._parent) {
        std::erase(old->_children, &child);
    }
    child._parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(&child);
    } else {
        // A detached object stays in the scene of the hierarchy it left.
        object._persistent = wasPersistent;
    }
    RefreshSubtree(object);
}

void SceneStore::MakePersistent(GameObject& object) { object.GetTransform().Root().GetGameObject()._persistent = true; }

// Components still alive, not yet awake and on an object active in play, in the given order.
void SceneStore::AwakeWaiting(const std::vector<Ref<Component>>& components) {
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        if (component == nullptr || component->_awakened) {
            continue;
        }
        const GameObject& object = component->GetGameObject();
        if (object._activeInHierarchy && !object._destroying) {
            AwakeComponent(*component);
        }
    }
}

void SceneStore::EndBuild() {
    if (--_buildDepth > 0) {
        return;
    }
    // The waiting list is handed over and a kept one takes its place: a scene's build grows it to
    // thousands, and growing it from nothing at every build cost as many reallocations.
    std::vector<Ref<Component>> pending = std::move(_pendingAwake);
    _pendingAwake = std::move(_spareAwake);
    _pendingAwake.clear();
    AwakeWaiting(pending);
    pending.clear();
    if (pending.capacity() > _spareAwake.capacity()) {
        _spareAwake = std::move(pending);
    }
}

std::size_t SceneStore::BeginPrepare() {
    BeginBuild();
    return _pendingAwake.size();
}

void SceneStore::EndPrepare(std::size_t begin, GameObject* root) {
    --_buildDepth;
    if (begin > _pendingAwake.size()) begin = _pendingAwake.size();
    auto taken = std::make_unique<std::vector<Ref<Component>>>(
        _pendingAwake.begin() + static_cast<std::ptrdiff_t>(begin), _pendingAwake.end());
    _pendingAwake.resize(begin);
    if (root == nullptr || !root->IsAlive()) {
        // Abandoned: what was made is in play as after a build.
        _pendingAwake.insert(_pendingAwake.end(), taken->begin(), taken->end());
        ++_buildDepth;
        EndBuild();
        return;
    }
    // A root its builder left inactive stays so when put in play (its own Transform, which never
    // waits to awake, marks it): its activation then awakes it as any inactive copy's would.
    if (!root->_activeSelf) {
        taken->insert(taken->begin(), Ref<Component>(root->GetTransform()));
    }
    root->_preparedAwake = std::move(taken);
    // Nothing below has awoken, so deactivating runs no hook; the copy waits off the update walk.
    root->_activeSelf = false;
    RefreshSubtree(*root);
}

void SceneStore::FinishPrepared(GameObject& root) {
    std::unique_ptr<std::vector<Ref<Component>>> pending = std::move(root._preparedAwake);
    // Kept from copy to copy: it is done with before any hook runs.
    std::vector<GameObject*>& subtree = _finishing;
    subtree.clear();
    CollectSubtree(root, subtree);
    // To the end of the store in the order the objects were made, where a copy made now would
    // stand, so the update walk meets it where it would meet that copy, from the next frame on.
    std::sort(subtree.begin(), subtree.end(),
              [](const GameObject* a, const GameObject* b) { return a->_storeIndex < b->_storeIndex; });
    for (GameObject* object : subtree) {
        const std::size_t from = object->_storeIndex;
        std::unique_ptr<GameObject> moving = std::move(_objects[from]);
        const std::uint32_t updaters = std::exchange(_updaters[from], 0);
        object->_storeIndex = _objects.size();
        _objects.push_back(std::move(moving));
        _updaters.push_back(updaters);
        for (const auto& component : object->_components) {
            component->_firstUpdateEpoch = _updateEpoch + 1;
        }
    }
    // The holes compact with the next walk's or destruction's, not once per copy.
    _needsCompaction = true;
    if (pending != nullptr && !pending->empty() && pending->front().Get() == &root.GetTransform()) {
        return;
    }
    // Flags first for the whole copy, hooks after, as at the end of a build.
    root._activeSelf = true;
    const Transform* parent = root.GetTransform().Parent();
    const bool active = parent == nullptr || parent->GetGameObject()._activeInHierarchy;
    auto mark = [&](auto& self, GameObject& node, bool nodeActive) -> void {
        node._activeInHierarchy = nodeActive;
        node._transform->_live = nodeActive;
        if (nodeActive) {
            ListForUpdate(node);
        }
        for (Transform* child : node.GetTransform().Children()) {
            GameObject& childObject = child->GetGameObject();
            self(self, childObject, nodeActive && childObject._activeSelf);
        }
    };
    mark(mark, root, active);
    if (pending == nullptr) {
        return;
    }
    if (Building()) {
        _pendingAwake.insert(_pendingAwake.end(), pending->begin(), pending->end());
        return;
    }
    AwakeWaiting(*pending);
}

void SceneStore::AwakeComponent(Component& component) {
    if (component._awakened) {
        return;
    }
    component._awakened = true;
    Ref<Component> alive(component);
    Invoke(component, &Component::Awake, "Awake");
    if (alive) {
        Refresh(component);
    }
}

void SceneStore::Refresh(Component& component) {
    const GameObject& object = component.GetGameObject();
    bool wanted = component._awakened && component._enabled && object._activeInHierarchy && !object._destroying;
    if (wanted == component._live) {
        return;
    }
    // Flag first, so a hook that toggles the same component again sees the new state.
    component._live = wanted;
    Invoke(component, wanted ? &Component::OnEnable : &Component::OnDisable, wanted ? "OnEnable" : "OnDisable");
}

void SceneStore::RefreshSubtree(GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    bool active = object._activeSelf && (parent == nullptr || parent->GetGameObject()._activeInHierarchy);
    if (active == object._activeInHierarchy) {
        return;  // nothing below changes either
    }
    // Flags first for the whole subtree, hooks after, so every hook sees the final state. The
    // components go on a shared stack: a hook that activates something else pushes above this
    // call's span and pops back before returning, so a warm activation allocates nothing.
    std::vector<Ref<Component>>& affected = _activationStack;
    const std::size_t begin = affected.size();
    auto mark = [&](auto& self, GameObject& node, bool nodeActive) -> void {
        node._activeInHierarchy = nodeActive;
        if (nodeActive) {
            ListForUpdate(node);
        }
        for (const auto& component : node._components) {
            affected.emplace_back(*component);
        }
        for (Transform* child : node.GetTransform().Children()) {
            GameObject& childObject = child->GetGameObject();
            bool childActive = nodeActive && childObject._activeSelf;
            if (childActive != childObject._activeInHierarchy) {
                self(self, childObject, childActive);
            }
        }
    };
    mark(mark, object, active);
    const std::size_t end = affected.size();
    // Pops this call's span even when a hook throws past Invoke (it never should).
    SpanGuard<Ref<Component>> guard{affected, begin};
    for (std::size_t at = begin; at < end; ++at) {
        // By value: hooks may grow the stack and move its elements.
        const Ref<Component> ref = affected[at];
        Component* component = ref.Get();
        if (component == nullptr) {
            continue;
        }
        if (component->_awakened) {
            Refresh(*component);
            continue;
        }
        const GameObject& owner = component->GetGameObject();
        if (!owner._activeInHierarchy || owner._destroying) {
            continue;
        }
        if (Building()) {
            _pendingAwake.emplace_back(*component);  // awakes with the build it was activated in
        } else {
            AwakeComponent(*component);
        }
    }
}

void SceneStore::Invoke(Component& component, void (Component::*hook)(), const char* hookName) {
    Ref<Component> guard(component);
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        std::string where = guard ? "\"" + guard->GetGameObject().Name() + "\"" : std::string("a destroyed object");
        Console::Error(std::string("Exception in ") + hookName + " of " + where + ": " + error.what());
    } catch (...) {
        std::string where = guard ? "\"" + guard->GetGameObject().Name() + "\"" : std::string("a destroyed object");
        Console::Error(std::string("Unknown exception in ") + hookName + " of " + where);
    }
}

void SceneStore::RequestDestroy(GameObject& object) {
    if (object._destroyRequested || !object.IsAlive()) {
        return;
    }
    object._destroyRequested = true;
    _destroyRequests.emplace_back(object);
}

void SceneStore::ProcessDestroyRequests() {
    {
        WalkGuard batch(_walkDepth);
        ProcessDestroyRounds();
    }
    if (_walkDepth == 0 && _needsCompaction) {
        Compact();
    }
}

void SceneStore::ProcessDestroyRounds() {
    for (int round = 0; round < MaxDestroyRounds && !_destroyRequests.empty(); ++round) {
        std::vector<Ref<GameObject>> batch = std::move(_destroyRequests);
        _destroyRequests.clear();
        for (const Ref<GameObject>& ref : batch) {
            if (GameObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

void SceneStore::DestroyNow(GameObject& root) {
    Ref<GameObject> alive(root);
    // Hooks may add components or children to the dying hierarchy; a few passes give those
    // their hooks too, and anything left after that is freed without them. The lists go on the
    // store's scratch stacks, kept from teardown to teardown: a scene's are large, and freeing
    // them each time costs the allocator a consolidation.
    for (int pass = 0; pass < 4 && alive; ++pass) {
        const std::size_t objectsBegin = _scratchObjects.size();
        const std::size_t begin = _scratchComponents.size();
        SpanGuard<Ref<Component>> components{_scratchComponents, begin};
        {
            SpanGuard<GameObject*> raw{_scratchObjects, objectsBegin};
            CollectSubtree(root, _scratchObjects);
            for (std::size_t at = objectsBegin; at < _scratchObjects.size(); ++at) {
                GameObject* object = _scratchObjects[at];
                object->_destroying = true;
                for (const auto& component : object->_components) {
                    _scratchComponents.emplace_back(*component);
                }
            }
        }
        const std::size_t end = _scratchComponents.size();
        // By value: hooks that destroy at once push above this span and may move its elements.
        for (std::size_t at = begin; at < end; ++at) {
            const Ref<Component> ref = _scratchComponents[at];
            if (Component* component = ref.Get()) {
                Refresh(*component);  // OnDisable
            }
        }
        bool called = false;
        for (std::size_t at = begin; at < end; ++at) {
            const Ref<Component> ref = _scratchComponents[at];
            Component* component = ref.Get();
            if (component != nullptr && component->_awakened && !component->_destroyCalled) {
                component->_destroyCalled = true;
                called = true;
                Invoke(*component, &Component::OnDestroy, "OnDestroy");
            }
        }
        if (!called) {
            break;
        }
    }
    if (alive) {
        Free(root);
    }
}

void SceneStore::Free(GameObject& root) {
    Transform& transform = root.GetTransform();
    if (Transform* parent = transform._parent) {
        std::erase(parent->_children, &transform);
        transform._parent = nullptr;
        transform._worldPositionValid = false;
    }
    const std::size_t begin = _scratchObjects.size();
    SpanGuard<GameObject*> subtree{_scratchObjects, begin};
    CollectSubtree(root, _scratchObjects);
    const std::size_t end = _scratchObjects.size();
    // Every Ref reads empty before any destructor runs.
    for (std::size_t at = begin; at < end; ++at) {
        GameObject* object = _scratchObjects[at];
        object->ReleaseHandle();
        for (const auto& component : object->_components) {
            component->ReleaseHandle();
        }
    }
    for (std::size_t at = begin; at < end; ++at) {
        GameObject* object = _scratchObjects[at];
        object->_transform->_children.clear();
        object->_transform->_parent = nullptr;
        object->_transform->_worldPositionValid = false;
    }
    // Children before their parents.
    for (std::size_t at = end; at-- > begin;) {
        const std::size_t index = _scratchObjects[at]->_storeIndex;
        _updaters[index] = 0;
        _objects[index].reset();
    }
    _needsCompaction = true;
    if (_walkDepth == 0) {
        Compact();
    }
}

void SceneStore::Compact() {
    std::size_t kept = 0;
    for (std::size_t index = 0; index < _objects.size(); ++index) {
        if (_objects[index] != nullptr) {
            _updaters[kept] = _updaters[index];
            _objects[kept] = std::move(_objects[index]);
            _objects[kept]->_storeIndex = kept;
            ++kept;
        }
    }
    _objects.resize(kept);
    _updaters.resize(kept);
    _needsCompaction = false;
    RebuildUpdateList();
}

void SceneStore::ListForUpdate(const GameObject& object) {
    const std::size_t index = object._storeIndex;
    if (_updaters[index] == 0 || !object._activeInHierarchy) {
        return;
    }
    auto at = std::lower_bound(_updateList.begin(), _updateList.end(), index);
    if (at != _updateList.end() && *at == index) {
        return;
    }
    _updateList.insert(at, index);
    ++_updateListVersion;
}

void SceneStore::PruneUpdateList() {
    std::erase_if(_updateList, [this](std::size_t index) {
        const GameObject* object = _objects[index].get();
        return object == nullptr || _updaters[index] == 0 || !object->_activeInHierarchy;
    });
}

void SceneStore::RebuildUpdateList() {
    _updateList.clear();
    for (std::size_t index = 0; index < _objects.size(); ++index) {
        if (_updaters[index] != 0 && _objects[index]->_activeInHierarchy) {
            _updateList.push_back(index);
        }
    }
    ++_updateListVersion;
}

void SceneStore::DestroyAll(bool keepPersistent) {
    {
        WalkGuard batch(_walkDepth);
        DestroyAllRounds(keepPersistent);
    }
    if (_walkDepth == 0 && _needsCompaction) {
        Compact();
    }
}

void SceneStore::DestroyAllRounds(bool keepPersistent) {
    for (int round = 0; round < MaxDestroyRounds; ++round) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& object : _objects) {
            if (object != nullptr && object->GetTransform().Parent() == nullptr &&
                !(keepPersistent && object->_persistent)) {
                roots.emplace_back(*object);
            }
        }
        if (roots.empty()) {
            return;
        }
        for (const Ref<GameObject>& ref : roots) {
            if (GameObject* object = ref.Get()) {
                DestroyNow(*object);
            }
        }
        if (keepPersistent) {
            return;  // objects made by the old scene's hooks join the new scene
        }
    }
}

void SceneStore::RunUpdate() {
    ++_updateEpoch;
    {
        WalkGuard walk(_walkDepth);
        UpdateAll();
    }
    if (_walkDepth == 0 && _needsCompaction) {
        Compact();
    } else {
        PruneUpdateList();
    }
}

void SceneStore::UpdateAll() {
    // In store order, as a walk over every object would go: an object activated by an earlier
    // one's Update is listed at its place and updated in this walk when that place is still
    // ahead. Indexes stay valid: freeing only nulls entries while a walk runs. Objects and
    // components added meanwhile carry a later epoch and wait for the next frame.
    std::size_t position = 0;
    while (position < _updateList.size()) {
        const std::size_t index = _updateList[position];
        const std::uint64_t version = _updateListVersion;
        UpdateObject(index);
        if (version == _updateListVersion) {
            ++position;
        } else {
            position = static_cast<std::size_t>(std::upper_bound(_updateList.begin(), _updateList.end(), index) -
                                                _updateList.begin());
        }
    }
}

void SceneStore::UpdateObject(std::size_t index) {
    if (_updaters[index] == 0) {
        return;
    }
    GameObject* object = _objects[index].get();
    if (object == nullptr || !object->_activeInHierarchy || object->_destroying) {
        return;
    }
    for (std::size_t slot = 1; slot < object->_components.size(); ++slot) {
        Component& component = *object->_components[slot];
        if (component._live && component._updates && component._firstUpdateEpoch <= _updateEpoch) {
            Invoke(component, &Component::Update, "Update");
            if (_objects[index].get() != object || !object->_activeInHierarchy) {
                return;
            }
        }
    }
}

Component* SceneStore::FindFirst(bool (*matches)(const Component&)) const {
    auto search = [&](auto& self, const GameObject& object) -> Component* {
        if (!object._activeInHierarchy) {
            return nullptr;
        }
        for (const auto& component : object._components) {
            if (component->_enabled && matches(*component)) {
                return component.get();
            }
        }
        for (const Transform* child : object.GetTransform().Children()) {
            if (Component* found = self(self, child->GetGameObject())) {
                return found;
            }
        }
        return nullptr;
    };
    for (const auto& object : _objects) {
        if (object != nullptr && object->GetTransform().Parent() == nullptr) {
            if (Component* found = search(search, *object)) {
                return found;
            }
        }
    }
    return nullptr;
}

void SceneStore::ResetBookkeeping() {
    _pendingAwake.clear();
    _destroyRequests.clear();
    _buildDepth = 0;
    if (_walkDepth == 0) {
        Compact();
    }
}

}  // namespace engine::detail
