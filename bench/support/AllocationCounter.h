#pragma once

// Counts the heap allocations of the benchmark program: the global operator new is replaced in
// AllocationCounter.cpp, which every benchmark program that includes this header links.

#include <cstdint>

namespace bench {

// Allocations made through operator new since the program started (the main thread's and any other's).
[[nodiscard]] std::uint64_t AllocationCount() noexcept;

}  // namespace bench
