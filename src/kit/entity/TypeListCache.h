#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/entity/ClassInfo.h"
#include "kit/entity/ListCache.h"
#include "kit/entity/TypeNameCache.h"

namespace Orvane::Internal {

// The live lists of several types, one per type's short name, each made on first use (even by a
// read, which then answers an empty list that fills later). Two types with the same short name
// share a list, so the types kept here need distinct short names.
class ITypeListCache {
public:
    virtual ~ITypeListCache() = default;

    // The list of type; the reference stays valid for the cache's life.
    [[nodiscard]] virtual IListCache& GetList(const ClassInfo& type) = 0;
    // See IListCache for the errors.
    virtual void AddItem(const ClassInfo& type, engine::Component& item) = 0;
    virtual void RemoveItem(const ClassInfo& type, engine::Component& item) = 0;

    // The live list of T. Throws InvalidCastException when the list of T's short name was made
    // for another type.
    template <class T>
    [[nodiscard]] const std::vector<T*>& GetItems();
};

class TypeListCache final : public ITypeListCache {
public:
    IListCache& GetList(const ClassInfo& type) override;
    void AddItem(const ClassInfo& type, engine::Component& item) override { GetList(type).AddItem(item); }
    void RemoveItem(const ClassInfo& type, engine::Component& item) override { GetList(type).RemoveItem(item); }

private:
    TypeNameCache _nameCache;
    std::unordered_map<std::string, std::unique_ptr<IListCache>> _caches;
    // The list each class met so far resolved to: finders ask many times a step, and the name
    // lookup behind this costs a string hash each time.
    std::unordered_map<const ClassInfo*, IListCache*> _byClass;
};

// The list as T's live list; the same cast rule as ITypeListCache::GetItems.
template <class T>
[[nodiscard]] const std::vector<T*>& ListItems(const IListCache& list) {
    if (list.ItemType() != typeid(T)) {
        throw InvalidCastException("The live list of " + Type::Of<T>().Name() + " holds " +
                                   Type::Of(list.ItemType()).FullName() + ", not " + Type::Of<T>().FullName());
    }
    return static_cast<const ListCache<T>&>(list).Items();
}

template <class T>
const std::vector<T*>& ITypeListCache::GetItems() {
    return ListItems<T>(GetList(ClassInfo::Of<T>()));
}

namespace TypeListCacheExtensions {
template <class T>
void AddItem(ITypeListCache& cache, T& item) {
    cache.AddItem(ClassInfo::Of<T>(), item);
}
template <class T>
void RemoveItem(ITypeListCache& cache, T& item) {
    cache.RemoveItem(ClassInfo::Of<T>(), item);
}
}  // namespace TypeListCacheExtensions

}  // namespace Orvane::Internal
