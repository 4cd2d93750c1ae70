/*
 * Keeps one process-wide list of draw functions and runs them in the order they were added. Add
 * hands back a registration holding the entry's id; resetting, destroying or overwriting that
 * registration takes the entry out again. Id 0 means no entry, so ids start at 1.
 */
#include "platform/render/ScreenOverlays.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::uint64_t id = 0;
    ScreenOverlays::DrawFunction draw;
};

struct Registry {
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

OverlayRegistration::OverlayRegistration(OverlayRegistration&& other) noexcept : _id(std::exchange(other._id, 0)) {}

OverlayRegistration& OverlayRegistration::operator=(OverlayRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

OverlayRegistration::~OverlayRegistration() { Reset(); }

void OverlayRegistration::Reset() noexcept {
    if (_id != 0) {
        // The id is zeroed as it is handed over, so a later Reset or the destructor does nothing.
        ScreenOverlays::Remove(std::exchange(_id, 0));
    }
}

OverlayRegistration ScreenOverlays::Add(DrawFunction draw) {
    const std::uint64_t id = State().nextId++;
    State().entries.push_back({id, std::move(draw)});
    return OverlayRegistration(id);
}

void ScreenOverlays::DrawAll(const std::shared_ptr<RenderDevice>& device, PixelSize size) {
    // An overlay may end its own registration while it draws: walk a copy.
    const std::vector<Entry> entries = State().entries;
    for (const auto& entry : entries) {
        // Looked up afresh for each entry, since an earlier overlay may have removed a later one.
        // An overlay added during the pass is not in the copy and waits for the next pass.
        const auto& live = State().entries;
        const bool registered = std::any_of(live.begin(), live.end(), [&](const Entry& e) { return e.id == entry.id; });
        if (registered) {
            entry.draw(device, size);
        }
    }
}

std::size_t ScreenOverlays::Count() noexcept { return State().entries.size(); }

void ScreenOverlays::Remove(std::uint64_t id) noexcept {
    std::erase_if(State().entries, [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace engine
