#pragma once

#include <cstddef>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/services/Exceptions.h"
#include "core/services/Type.h"
#include "kit/entity/EntityExceptions.h"
#include "platform/scene/Component.h"

namespace Orvane::Internal {

// One live list of scene components seen as one type. Items are identified by their object, so
// the same component listed as a class and as an interface sits in two lists, once in each.
class IListCache {
public:
    virtual ~IListCache() = default;

    // Appends item. Throws IndexOutOfRangeException "Index exists item type={0} cache type={1}"
    // when it is listed already, InvalidCastException when it is not of the list's type.
    virtual void AddItem(engine::Component& item) = 0;
    // Unlists item in constant time by moving the last item into its slot (so the order changes).
    // Throws IndexOutOfRangeException "Index not exists item type={0} cache type={1}" when it is
    // not listed.
    virtual void RemoveItem(engine::Component& item) = 0;
    [[nodiscard]] virtual std::size_t Count() const = 0;
    // Makes room for count items in all, so that listing up to that many allocates nothing.
    virtual void Reserve(std::size_t count) = 0;
    // The exact type the list was made for.
    [[nodiscard]] virtual const std::type_info& ItemType() const = 0;
};

template <class T>
class ListCache final : public IListCache {
public:
    ListCache() = default;
    ListCache(const ListCache&) = delete;
    ListCache& operator=(const ListCache&) = delete;

    // The live list; it changes as items are listed and unlisted. Callers only read it.
    [[nodiscard]] const std::vector<T*>& Items() const { return _items; }

    void AddItem(engine::Component& item) override {
        if (_indices.contains(&item)) {
            throw IndexOutOfRangeException("Index exists item type=" + Type::Of(typeid(item)).FullName() +
                                           " cache type=" + Type::Of<T>().FullName());
        }
        T* typed = dynamic_cast<T*>(&item);
        if (typed == nullptr) {
            throw InvalidCastException("Unable to cast object of type '" + Type::Of(typeid(item)).FullName() +
                                       "' to type '" + Type::Of<T>().FullName() + "'.");
        }
        if (_spareNodes.empty()) {
            _indices.emplace(&item, _items.size());
        } else {
            auto node = std::move(_spareNodes.back());
            _spareNodes.pop_back();
            node.key() = &item;
            node.mapped() = _items.size();
            _indices.insert(std::move(node));
        }
        _items.push_back(typed);
        _objects.push_back(&item);
    }

    void RemoveItem(engine::Component& item) override {
        auto found = _indices.find(&item);
        if (found == _indices.end()) {
            throw IndexOutOfRangeException("Index not exists item type=" + Type::Of(typeid(item)).FullName() +
                                           " cache type=" + Type::Of<T>().FullName());
        }
        const std::size_t index = found->second;
        auto node = _indices.extract(found);
        if (_spareNodes.size() < MaxSpareNodes) {
            _spareNodes.push_back(std::move(node));
        }
        const std::size_t last = _items.size() - 1;
        if (index != last) {
            T* moved = _items[last];
            _items[index] = moved;
            _indices[_objects[last]] = index;
            _objects[index] = _objects[last];
        }
        _items.pop_back();
        _objects.pop_back();
    }

    [[nodiscard]] std::size_t Count() const override { return _items.size(); }
    void Reserve(std::size_t count) override {
        _items.reserve(count);
        _objects.reserve(count);
        _indices.reserve(count);
        _spareNodes.reserve(MaxSpareNodes);
        // The map alone makes nodes: one is made for a key no item has and taken out again.
        for (std::size_t listed = _items.size() + _spareNodes.size();
             listed < count && _spareNodes.size() < MaxSpareNodes; ++listed) {
            _indices.emplace(nullptr, 0);
            _spareNodes.push_back(_indices.extract(nullptr));
        }
    }
    [[nodiscard]] const std::type_info& ItemType() const override { return typeid(T); }

private:
    std::vector<T*> _items;
    std::vector<const engine::Component*> _objects;  // the object of each item, index for index
    std::unordered_map<const engine::Component*, std::size_t> _indices;
    // Nodes of unlisted items, reused by the next listings: pooled entities come and go every
    // step, and their listing then allocates nothing. A level's teardown keeps at most this many.
    static constexpr std::size_t MaxSpareNodes = 64;
    std::vector<std::unordered_map<const engine::Component*, std::size_t>::node_type> _spareNodes;
};

}  // namespace Orvane::Internal
