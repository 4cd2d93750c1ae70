#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

// The pointer events an EventTrigger relays.
enum class EventTriggerType : std::int32_t {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    BeginDrag,
    Drag,
    EndDrag
};

// A component that relays the pointer events its object receives to a list of entries, each bound
// to one event type. A drag begins with the first movement after a press (BeginDrag, then Drag)
// and ends at the release (EndDrag, before PointerUp). Put a raycast graphic on the same object.
class EventTrigger final : public Component, public IPointerHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;

    // Adds an entry; answers its id for RemoveEntry. Entries are called in the order added, over a
    // snapshot: one added or removed inside a callback counts from the next event.
    std::uint64_t AddEntry(EventTriggerType type, Callback callback);
    // Removes the entry with that id; an unknown id does nothing.
    void RemoveEntry(std::uint64_t id);
    [[nodiscard]] std::size_t EntryCount() const noexcept { return _entries.size(); }

    void OnPointerEnter(const PointerEventData& data) override { Raise(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(const PointerEventData& data) override { Raise(EventTriggerType::PointerExit, data); }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    void Raise(EventTriggerType type, const PointerEventData& data);

    struct Entry {
        std::uint64_t id;
        EventTriggerType type;
        Callback callback;
    };
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 1;
    bool _dragging = false;
};

}  // namespace engine
