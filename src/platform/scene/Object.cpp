#include "platform/scene/Object.h"

#include <vector>

namespace engine {

namespace {

// Generation per slot; a slot's generation moves on when its object dies, so every handle
// taken before reads as dead even after the slot is reused. Never freed: Refs may be checked
// during static destruction.
struct HandleTable {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeSlots;
};

HandleTable& Table() {
    static auto* table = new HandleTable();
    return *table;
}

}  // namespace

Object::Object() {
    auto& table = Table();
    if (!table.freeSlots.empty()) {
        _handle.index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        _handle.index = static_cast<std::uint32_t>(table.generations.size());
        table.generations.push_back(1);
        detail::Generations = {table.generations.data(), table.generations.size()};
    }
    _handle.generation = table.generations[_handle.index];
}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() noexcept {
    if (_handle.generation == 0) {
        return;
    }
    auto& table = Table();
    std::uint32_t next = table.generations[_handle.index] + 1;
    table.generations[_handle.index] = next == 0 ? 1 : next;  // 0 marks "never alive"
    table.freeSlots.push_back(_handle.index);
    _handle.generation = 0;
}

}  // namespace engine
