#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Orvane {

// Deferred add and remove in front of an owner's keyed store.
template <class K, class V>
class ILazyArray {
public:
    virtual ~ILazyArray() = default;

    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void Add(K key, V data) = 0;
    virtual void Remove(K key) = 0;
    virtual void Clear() = 0;
    virtual void Process() = 0;
};

// Holds no items itself: every Add and Remove becomes a command that the owner's adder or remover
// applies, at once while the array is unlocked, and in order at the next Process() while it is
// locked. The owner locks around each walk of its store and calls Process() after it.
//
// While locked, a Remove cancels a pending Add of the same key and vice versa; two pending Adds of
// one key give one adder call with the first data. The array does not know what the store holds:
// an Add of a key already stored calls the adder again.
//
// The adder and remover must outlive the array. A command that throws has left the queue; the
// lock count is restored and the rest of the queue waits for the next Process().
template <class K, class V>
class LazyArray final : public ILazyArray<K, V> {
public:
    using Adder = std::function<void(const K& key, V data)>;
    using Remover = std::function<void(const K& key)>;

    // Holds the array locked for its lifetime, also when the walk it guards throws.
    class ScopedLock {
    public:
        explicit ScopedLock(LazyArray& array) : _array(&array) { _array->Lock(); }
        ScopedLock(const ScopedLock&) = delete;
        ScopedLock& operator=(const ScopedLock&) = delete;
        ~ScopedLock() { _array->Unlock(); }

    private:
        LazyArray* _array;
    };

    LazyArray(Adder adder, Remover remover) : _adder(std::move(adder)), _remover(std::move(remover)) {}
    LazyArray(const LazyArray&) = delete;
    LazyArray& operator=(const LazyArray&) = delete;

    // Locks nest. Unlock() lowers the count only and applies nothing; the count has no floor and
    // counts as unlocked at 0 or below.
    void Lock() override { _locker = Step(_locker, 1); }
    void Unlock() override { _locker = Step(_locker, -1); }
    void Add(K key, V data) override;
    void Remove(K key) override;
    // Cancels every pending add; pending removes stay queued.
    void Clear() override { _addingItems.clear(); }
    // Applies queued commands in order while unlocked; commands issued by the adder or remover
    // join the end of the queue and run in the same call.
    void Process() override;

    [[nodiscard]] bool IsLocked() const { return _locker > 0; }
    [[nodiscard]] std::int32_t LockCount() const { return _locker; }

private:
    struct Command {
        bool isAdd;
        K key;
        std::optional<V> data;
    };

    static std::int32_t Step(std::int32_t count, std::int32_t by) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(count) + static_cast<std::uint32_t>(by));
    }
    void Run(Command& command);
    // Every command passes through one of the key sets; their nodes are kept and reused, so a
    // steady stream of adds and removes allocates nothing.
    void InsertKey(std::unordered_set<K>& keys, const K& key);
    bool EraseKey(std::unordered_set<K>& keys, const K& key);

    Adder _adder;
    Remover _remover;
    std::unordered_set<K> _addingItems;
    std::unordered_set<K> _removingItems;
    std::vector<typename std::unordered_set<K>::node_type> _spareNodes;
    // A queue from _head on. A deque would take and give back a block every few dozen commands;
    // this keeps its storage and starts over whenever it runs empty.
    std::vector<Command> _commands;
    std::size_t _head = 0;
    std::int32_t _locker = 0;
};

template <class K, class V>
void LazyArray<K, V>::Add(K key, V data) {
    if (EraseKey(_removingItems, key)) {
        return;  // cancels the pending remove; the stored item stays as it was
    }
    InsertKey(_addingItems, key);
    _commands.push_back(Command{true, std::move(key), std::optional<V>(std::move(data))});
    Process();
}

template <class K, class V>
void LazyArray<K, V>::Remove(K key) {
    if (EraseKey(_addingItems, key)) {
        return;  // cancels the pending add
    }
    InsertKey(_removingItems, key);
    _commands.push_back(Command{false, std::move(key), std::nullopt});
    Process();
}

template <class K, class V>
void LazyArray<K, V>::Process() {
    while (_head < _commands.size() && _locker <= 0) {
        Command command = std::move(_commands[_head]);
        ++_head;
        if (_head == _commands.size()) {
            _commands.clear();
            _head = 0;
        }
        ScopedLock lock(*this);
        Run(command);
    }
}

template <class K, class V>
void LazyArray<K, V>::Run(Command& command) {
    if (command.isAdd) {
        if (EraseKey(_addingItems, command.key)) {
            _adder(command.key, std::move(*command.data));
        }
    } else if (EraseKey(_removingItems, command.key)) {
        _remover(command.key);
    }
}

template <class K, class V>
void LazyArray<K, V>::InsertKey(std::unordered_set<K>& keys, const K& key) {
    if (_spareNodes.empty()) {
        keys.insert(key);
        return;
    }
    auto node = std::move(_spareNodes.back());
    _spareNodes.pop_back();
    node.value() = key;
    auto result = keys.insert(std::move(node));
    if (!result.inserted) {
        _spareNodes.push_back(std::move(result.node));
    }
}

template <class K, class V>
bool LazyArray<K, V>::EraseKey(std::unordered_set<K>& keys, const K& key) {
    auto node = keys.extract(key);
    if (node.empty()) {
        return false;
    }
    // A burst (a level's teardown) leaves at most this many behind.
    if (_spareNodes.size() < 64) {
        _spareNodes.push_back(std::move(node));
    }
    return true;
}

}  // namespace Orvane
