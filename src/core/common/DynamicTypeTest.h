#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace Orvane {

// Whether object is a T (the class, a subclass or an implementation), as dynamic_cast answers.
// The answer depends on the object's dynamic type only, so the last few types asked are kept
// per T: a failing dynamic_cast walks the object's whole class graph, which pooled objects coming
// and going would pay again and again. Main thread only, like the rest of the game.
template <class T, class U>
[[nodiscard]] bool IsInstanceOf(const U& object) {
    static_assert(std::is_polymorphic_v<U>, "the object's dynamic type is what is tested");
    struct Entry {
        const std::type_info* type = nullptr;
        bool answer = false;
    };
    static std::array<Entry, 8> memo{};
    static std::size_t next = 0;
    // Two entries of one type never disagree, so a type met under two type_info objects is only
    // tested again.
    const std::type_info* type = &typeid(object);
    for (const Entry& entry : memo) {
        if (entry.type == type) {
            return entry.answer;
        }
    }
    const bool answer = dynamic_cast<const T*>(&object) != nullptr;
    memo[next] = {type, answer};
    next = (next + 1) % memo.size();
    return answer;
}

}  // namespace Orvane
