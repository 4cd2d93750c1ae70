#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/pools/ObjectPool.h"
#include "kit/entity/ClassInfo.h"
#include "kit/entity/Entity.h"
#include "platform/scene/Templates.h"

namespace Orvane {

// Makes entities from templates registered by type (engine::Templates::RegisterType<T>): for a
// requested type it copies the first listed template whose entity class is that type or derives
// from it (or implements it), and answers the copy's entity. The choice is remembered per type.
class EntityFactory final : public IComponentFactory {
public:
    // Appends the template registered for T (an entity class declaring ORVANE_ENTITY). Nothing
    // needs to be registered yet: the template is looked up at each Create.
    template <class T>
    EntityFactory& Add();

    // Throws ArgumentNullException with the parameter name "Cannot find prefab for type {0}" when
    // no listed template fits type (or its template is not registered).
    engine::Component* Create(const Type& type) override;

    // Authoring: orders the templates by name and drops repeated ones. Not used while playing.
    void SortItems();

    // Forgets the remembered choices (the asset was loaded anew).
    void OnLoaded() { _cachedTemplates.clear(); }

private:
    struct Entry {
        const Internal::ClassInfo* entityClass;
        const engine::Template* (*find)();
    };

    const Entry* Choose(const Type& type);

    std::vector<Entry> _templates;
    std::unordered_map<const Type*, const Entry*> _cachedTemplates;
};

template <class T>
EntityFactory& EntityFactory::Add() {
    static_assert(std::is_base_of_v<Entity, T>, "EntityFactory makes entities");
    _templates.push_back(Entry{&Internal::ClassInfo::Of<T>(), &engine::Templates::FindType<T>});
    _cachedTemplates.clear();
    return *this;
}

}  // namespace Orvane
