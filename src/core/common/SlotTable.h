#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvane::Internal {

// A keyed table whose iteration order is the order of its positions: a new entry takes the most
// recently vacated position when there is one, otherwise a new position at the end. Without
// removals this is insertion order. Registries and schedulers iterate it because that order is
// observable to their listeners.
//
// Not safe to modify while a ForEach / position walk is running; callers defer their changes.
template <class K, class V>
class SlotTable {
public:
    using Entry = std::pair<K, V>;

    // Inserts (key, value); answers false and changes nothing when key is already present.
    bool Insert(K key, V value);
    // Erases key; answers false when it was not present.
    bool Erase(const K& key);
    void Clear();
    // Makes room for count entries ahead of them (index nodes included), so that the first count
    // inserts allocate nothing.
    void Reserve(std::size_t count);

    [[nodiscard]] bool Contains(const K& key) const { return PositionOf(key) != NotFound; }
    [[nodiscard]] V* Find(const K& key);
    [[nodiscard]] std::size_t Size() const { return _size; }
    [[nodiscard]] bool Empty() const { return _size == 0; }

    // Positions, occupied or not, for walks that must survive a caller-side exception;
    // At(i) answers nullptr for a vacant position.
    [[nodiscard]] std::size_t PositionCount() const { return _slots.size(); }
    [[nodiscard]] Entry* At(std::size_t position) { return _slots[position] ? &*_slots[position] : nullptr; }
    [[nodiscard]] const Entry* At(std::size_t position) const {
        return _slots[position] ? &*_slots[position] : nullptr;
    }

    // Calls f(key, value) for every entry in position order.
    template <class F>
    void ForEach(F&& f) const;
    // The keys in position order.
    [[nodiscard]] std::vector<K> Keys() const;

private:
    // Up to this many positions a key is found by walking them: most tables (an entity's
    // observers) hold one or two entries, and a hash index would cost them its allocations.
    static constexpr std::size_t LinearPositions = 8;
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    [[nodiscard]] std::size_t PositionOf(const K& key) const;
    // Files every entry in _index, once the positions outgrow a walk.
    void BuildIndex();
    // Files key at position in _index, in a spare node when there is one.
    void File(const K& key, std::size_t position);

    std::vector<std::optional<Entry>> _slots;
    std::vector<std::size_t> _vacant;  // a stack: back() is the most recently vacated position
    std::size_t _size = 0;
    bool _indexed = false;  // _index holds every entry; until then it is empty
    std::unordered_map<K, std::size_t> _index;
    // Index nodes of erased entries, reused by later inserts so that a steady stream of inserts
    // and erases allocates nothing.
    std::vector<typename std::unordered_map<K, std::size_t>::node_type> _spareNodes;
};

template <class K, class V>
std::size_t SlotTable<K, V>::PositionOf(const K& key) const {
    if (_indexed) {
        auto it = _index.find(key);
        return it == _index.end() ? NotFound : it->second;
    }
    for (std::size_t position = 0; position < _slots.size(); ++position) {
        if (_slots[position] && _slots[position]->first == key) {
            return position;
        }
    }
    return NotFound;
}

template <class K, class V>
void SlotTable<K, V>::BuildIndex() {
    _indexed = true;
    for (std::size_t position = 0; position < _slots.size(); ++position) {
        if (_slots[position]) {
            File(_slots[position]->first, position);
        }
    }
}

template <class K, class V>
void SlotTable<K, V>::File(const K& key, std::size_t position) {
    if (_spareNodes.empty()) {
        _index.emplace(key, position);
        return;
    }
    auto node = std::move(_spareNodes.back());
    _spareNodes.pop_back();
    node.key() = key;
    node.mapped() = position;
    _index.insert(std::move(node));
}

template <class K, class V>
bool SlotTable<K, V>::Insert(K key, V value) {
    if (Contains(key)) {
        return false;
    }
    std::size_t position;
    if (!_vacant.empty()) {
        position = _vacant.back();
        _vacant.pop_back();
    } else {
        position = _slots.size();
        _slots.emplace_back();
    }
    if (_indexed) {
        File(key, position);
    }
    _slots[position].emplace(std::move(key), std::move(value));
    ++_size;
    if (!_indexed && _slots.size() > LinearPositions) {
        BuildIndex();
    }
    return true;
}

template <class K, class V>
bool SlotTable<K, V>::Erase(const K& key) {
    std::size_t position = NotFound;
    if (_indexed) {
        auto it = _index.find(key);
        if (it == _index.end()) {
            return false;
        }
        position = it->second;
        auto node = _index.extract(it);
        // A burst (a level's teardown) leaves at most this many behind.
        if (_spareNodes.size() < 64) {
            _spareNodes.push_back(std::move(node));
        }
    } else {
        position = PositionOf(key);
        if (position == NotFound) {
            return false;
        }
    }
    --_size;
    // Move the entry out before resetting so that a value whose destructor reaches back into
    // this table finds it already consistent.
    [[maybe_unused]] std::optional<Entry> gone = std::move(_slots[position]);
    _slots[position].reset();
    _vacant.push_back(position);
    return true;
}

template <class K, class V>
void SlotTable<K, V>::Clear() {
    [[maybe_unused]] std::vector<std::optional<Entry>> gone = std::move(_slots);
    _slots.clear();
    _vacant.clear();
    _index.clear();
    _size = 0;
    _indexed = false;
}

template <class K, class V>
void SlotTable<K, V>::Reserve(std::size_t count) {
    _slots.reserve(count);
    _vacant.reserve(count);
    // A table that stays small finds its keys without the index.
    if (count <= LinearPositions) {
        return;
    }
    _index.reserve(count);
    if constexpr (std::is_default_constructible_v<K>) {
        _spareNodes.reserve(count);
        // Nodes are only made by the map: one is made for a default key and taken out again.
        while (_spareNodes.size() < count && !_index.contains(K{})) {
            _index.emplace(K{}, 0);
            _spareNodes.push_back(_index.extract(K{}));
        }
    }
}

template <class K, class V>
V* SlotTable<K, V>::Find(const K& key) {
    const std::size_t position = PositionOf(key);
    return position == NotFound ? nullptr : &_slots[position]->second;
}

template <class K, class V>
template <class F>
void SlotTable<K, V>::ForEach(F&& f) const {
    for (const auto& slot : _slots) {
        if (slot) {
            f(slot->first, slot->second);
        }
    }
}

template <class K, class V>
std::vector<K> SlotTable<K, V>::Keys() const {
    std::vector<K> keys;
    keys.reserve(_size);
    ForEach([&](const K& key, const V&) { keys.push_back(key); });
    return keys;
}

}  // namespace Orvane::Internal
