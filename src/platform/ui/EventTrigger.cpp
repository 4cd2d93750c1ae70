/*
 * Relays pointer events to the entries of matching type and derives the start and end of a drag
 * from a single flag, which is set by the first movement and cleared by a press or release.
 */
#include "platform/ui/EventTrigger.h"

#include <algorithm>
#include <utility>

namespace engine {

std::uint64_t EventTrigger::AddEntry(EventTriggerType type, Callback callback) {
    const std::uint64_t id = _nextId++;
    _entries.push_back({id, type, std::move(callback)});
    return id;
}

void EventTrigger::RemoveEntry(std::uint64_t id) {
    std::erase_if(_entries, [id](const Entry& entry) { return entry.id == id; });
}

void EventTrigger::OnPointerDown(const PointerEventData& data) {
    // Drops a drag left over from a press whose release never arrived, so the next movement raises
    // BeginDrag again.
    _dragging = false;
    Raise(EventTriggerType::PointerDown, data);
}

void EventTrigger::OnPointerUp(const PointerEventData& data) {
    if (_dragging) {
        _dragging = false;
        Raise(EventTriggerType::EndDrag, data);
    }
    Raise(EventTriggerType::PointerUp, data);
}

void EventTrigger::OnDrag(const PointerEventData& data) {
    if (!_dragging) {
        _dragging = true;
        Raise(EventTriggerType::BeginDrag, data);
    }
    Raise(EventTriggerType::Drag, data);
}

void EventTrigger::Raise(EventTriggerType type, const PointerEventData& data) {
    const std::vector<Entry> snapshot = _entries;
    for (const auto& entry : snapshot) {
        // Entries may hold an empty callback; calling one would throw std::bad_function_call.
        if (entry.type == type && entry.callback) {
            entry.callback(data);
        }
    }
}

}  // namespace engine
