#pragma once

// Internal link between the frame clock and the task runtime; not for game code.

#include <cstddef>
#include <cstdint>

namespace engine::detail {

// Adds this frame's deltas to the pending delays (once per frame) and completes the due ones.
void ResumeDueDelays(std::int64_t frame, float scaledDelta, float realDelta);
// Drops every pending delay and destroys every suspended task coroutine without resuming it.
void DropPendingTasks();
// Task coroutine frames alive now (for leak tests).
std::size_t LiveFrameCount();

}  // namespace engine::detail
