#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace App {

// A small dictionary that iterates in insertion order (the order designers listed the entries),
// for the handful of keys gameplay tables hold. Lookups are linear, which beats hashing at these
// sizes. Keys compare with ==; pointer keys compare by identity.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using iterator = typename std::vector<value_type>::iterator;

    OrderedMap() = default;
    // Throws std::invalid_argument on a repeated key, like Add.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) {
            Add(entry.first, entry.second);
        }
    }

    // Appends an entry. Throws std::invalid_argument when key is already present.
    void Add(K key, V value) {
        if (Find(key) != nullptr) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
        _entries.emplace_back(std::move(key), std::move(value));
    }
    // Replaces the value of key, or appends the entry when key is absent.
    void Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
        } else {
            _entries.emplace_back(key, std::move(value));
        }
    }
    // Removes key; false when it was absent. Later entries keep their order.
    bool Remove(const K& key) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const value_type& e) { return e.first == key; });
        if (it == _entries.end()) {
            return false;
        }
        _entries.erase(it);
        return true;
    }
    void Clear() { _entries.clear(); }

    // The value of key, or nullptr. The pointer stays valid until the map is next changed.
    [[nodiscard]] V* Find(const K& key) {
        for (auto& entry : _entries) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    [[nodiscard]] const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    // The value of key. Throws std::out_of_range when key is absent.
    [[nodiscard]] const V& At(const K& key) const {
        if (const V* value = Find(key)) {
            return *value;
        }
        throw std::out_of_range("The given key was not present in the dictionary.");
    }
    [[nodiscard]] bool Contains(const K& key) const { return Find(key) != nullptr; }

    // The keys in order, copied, so a caller may change the map while walking them.
    [[nodiscard]] std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(_entries.size());
        for (const auto& entry : _entries) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    [[nodiscard]] std::size_t Size() const { return _entries.size(); }
    [[nodiscard]] bool Empty() const { return _entries.empty(); }
    [[nodiscard]] const_iterator begin() const { return _entries.begin(); }
    [[nodiscard]] const_iterator end() const { return _entries.end(); }
    [[nodiscard]] iterator begin() { return _entries.begin(); }
    [[nodiscard]] iterator end() { return _entries.end(); }

    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    std::vector<value_type> _entries;
};

}  // namespace App
