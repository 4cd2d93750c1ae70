/*
 * Moves pooled objects between a waiting list, a prepared list and an in-play list. Create looks
 * for an object in that order of preference, waiting first, then prepared, then a fresh clone, and
 * returns it with an action that leads back to Release. The indexer on each object ties the lists
 * together: it stores the object's position in the in-play list and the hand-out number by which
 * Release recognises outdated actions.
 */
#include "core/pools/StaticComponentPool.h"

#include <stdexcept>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace Orvane {

StaticComponentPool::StaticComponentPool(const Type& type, std::shared_ptr<IComponentFactory> factory,
                                         std::shared_ptr<IComponentDestroyer> destroyer, int reservedCount)
    : _type(type), _factory(std::move(factory)), _lists(std::make_shared<Lists>()) {
    if (!_factory || !destroyer) {
        throw std::invalid_argument("StaticComponentPool needs a factory and a destroyer");
    }
    _lists->destroyer = std::move(destroyer);
    for (int i = 0; i < reservedCount; ++i) {
        ComponentPoolIndexer& indexer = Clone();
        indexer.GetGameObject().SetActive(false);
        _lists->inactive.emplace_back(indexer);
    }
}

ComponentPoolIndexer& StaticComponentPool::Clone() {
    engine::Component* component = _factory->Create(_type);
    if (component == nullptr) {
        throw std::logic_error("The factory made no component of type " + _type.FullName());
    }
    // The indexer sits on the object itself, so the lists can refer to it and still reach the
    // pooled component through Instance.
    auto& indexer = component->GetGameObject().AddComponent<ComponentPoolIndexer>();
    indexer.SetInstance(component);
    return indexer;
}

void StaticComponentPool::Reserve(std::size_t total) {
    // Room for every object in either list, so that play grows neither.
    _lists->active.reserve(total);
    _lists->inactive.reserve(total);
    // With 5 objects held and a total of 8 this makes three copies; a total of 5 or less makes
    // none.
    while (Size() < total) {
        // Opened before Clone so that the copy is made inside the preparation, then closed with
        // that copy's object.
        engine::Preparation preparation;
        ComponentPoolIndexer& indexer = Clone();
        preparation.Close(indexer.GetGameObject());
        _lists->prepared.emplace_back(indexer);
    }
}

PooledItem<engine::Component*> StaticComponentPool::Create() {
    Lists& lists = *_lists;
    ComponentPoolIndexer* indexer = nullptr;
    while (indexer == nullptr && !lists.inactive.empty()) {
        indexer = lists.inactive.back().Get();  // null when destroyed from outside
        lists.inactive.pop_back();
    }
    while (indexer == nullptr && !lists.prepared.empty()) {
        indexer = lists.prepared.back().Get();
        lists.prepared.pop_back();
        if (indexer != nullptr) {
            engine::FinishPrepared(indexer->GetGameObject());
        }
    }
    if (indexer == nullptr) {
        indexer = &Clone();
    }
    // The size before the append is the position the entry is about to take: with 3 in the list,
    // the new index is 3.
    indexer->SetIndex(static_cast<std::int32_t>(lists.active.size()));
    indexer->NextGeneration();
    lists.active.emplace_back(*indexer);
    indexer->Instance()->GetGameObject().SetActive(true);

    std::weak_ptr<Lists> weakLists = _lists;
    engine::Ref<ComponentPoolIndexer> ref(*indexer);
    // Copied into the action by value. If this hand-out is number 4 and the object later goes out
    // as number 5, the old action still carries 4 and Release ignores it.
    const std::uint32_t generation = indexer->Generation();
    auto release = [weakLists, ref, generation] {
        auto live = weakLists.lock();
        ComponentPoolIndexer* target = ref.Get();
        if (live && target != nullptr) {
            Release(*live, *target, generation);
        }
    };
    static_assert(ReleaseAction::StoresInline<decltype(release)>, "a hand-out must not allocate");
    return {indexer->Instance(), std::move(release)};
}

void StaticComponentPool::Release(Lists& lists, ComponentPoolIndexer& indexer, std::uint32_t generation) {
    const std::int32_t index = indexer.Index();
    // Released already, or handed out again since this action was made.
    if (index < 0 || indexer.Generation() != generation || static_cast<std::size_t>(index) >= lists.active.size()) {
        return;
    }
    // Marked waiting before the object's disable hooks run, so a hook that releases it again
    // finds it released.
    indexer.SetIndex(-1);
    engine::Component* instance = indexer.Instance();
    instance->GetGameObject().SetActive(false);
    lists.inactive.emplace_back(indexer);
    const std::size_t last = lists.active.size() - 1;
    // Releasing B from A, B, C, D moves D into position 1 and sets its index to 1, then drops the
    // last entry. When the released object is itself last, only the drop is needed.
    if (static_cast<std::size_t>(index) < last) {
        lists.active[static_cast<std::size_t>(index)] = lists.active[last];
        if (ComponentPoolIndexer* moved = lists.active[static_cast<std::size_t>(index)].Get()) {
            moved->SetIndex(index);
        }
    }
    lists.active.pop_back();
    lists.destroyer->Destroy(instance);
}

}  // namespace Orvane
