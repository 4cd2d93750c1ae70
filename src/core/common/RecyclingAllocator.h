#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Orvane::Internal {

// An allocator for objects made and dropped at a steady rate (a timer per shot): single objects
// freed through it are kept, per thread and per type, and handed out again, so the steady state
// allocates nothing. At most Limit blocks wait; the rest go back to the heap. Use it with
// std::allocate_shared, which rebinds it to the shared block's own type.
template <class T, std::size_t Limit = 64>
class RecyclingAllocator {
public:
    using value_type = T;
    template <class U>
    struct rebind {
        using other = RecyclingAllocator<U, Limit>;
    };

    RecyclingAllocator() noexcept = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U, Limit>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count == 1) {
            std::vector<T*>& spare = Spare().blocks;
            if (!spare.empty()) {
                T* block = spare.back();
                spare.pop_back();
                return block;
            }
        }
        return std::allocator<T>().allocate(count);
    }

    void deallocate(T* block, std::size_t count) noexcept {
        if (count == 1) {
            std::vector<T*>& spare = Spare().blocks;
            if (spare.size() < Limit) {
                spare.push_back(block);  // reserved up front: never reallocates
                return;
            }
        }
        std::allocator<T>().deallocate(block, count);
    }

    template <class U>
    bool operator==(const RecyclingAllocator<U, Limit>&) const noexcept {
        return true;
    }

private:
    struct Blocks {
        Blocks() { blocks.reserve(Limit); }
        ~Blocks() {
            for (T* block : blocks) std::allocator<T>().deallocate(block, 1);
        }
        Blocks(const Blocks&) = delete;
        Blocks& operator=(const Blocks&) = delete;
        std::vector<T*> blocks;
    };

    static Blocks& Spare() {
        thread_local Blocks spare;
        return spare;
    }
};

}  // namespace Orvane::Internal
