#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

namespace detail {

// Index plus generation into the process-wide liveness table. A handle whose generation no
// longer matches its slot belongs to a destroyed object, even when the slot was reused since.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// A view of the liveness table's generations, kept current by Object; read inline because
// every Ref::Get asks, many times a step.
struct GenerationView {
    const std::uint32_t* data = nullptr;
    std::size_t size = 0;
};
inline constinit GenerationView Generations{};

// True while the object that took the handle has not been destroyed.
[[nodiscard]] inline bool IsAlive(Handle handle) noexcept {
    return handle.generation != 0 && handle.index < Generations.size &&
           Generations.data[handle.index] == handle.generation;
}

class SceneStore;

}  // namespace detail

// Base of everything that lives in a scene (GameObject, Component). It only carries the
// liveness handle that engine::Ref<T> checks; objects cannot be copied or moved because the
// scene and every Ref point at them.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the scene tears the object down (before its memory goes).
    [[nodiscard]] bool IsAlive() const noexcept { return detail::IsAlive(_handle); }

protected:
    Object();
    ~Object();

private:
    template <typename T>
    friend class Ref;
    friend class detail::SceneStore;

    // Marks the object dead for every Ref; called once, before the object is deleted.
    void ReleaseHandle() noexcept;

    detail::Handle _handle;
};

}  // namespace engine
