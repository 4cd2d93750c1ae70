#include "platform/core/Task.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/core/TaskRuntime.h"
#include "platform/core/Time.h"

namespace engine {

namespace detail {

namespace {

struct DelayEntry {
    std::uint64_t sequence = 0;
    double duration = 0.0;
    double elapsed = 0.0;
    std::int64_t createdFrame = 0;
    bool realtime = false;
    // Position of the moment it fell due within the current frame (0 = at its start), so that
    // scaled and real-time delays due in one frame resume in the order their time came.
    double dueKey = 0.0;
    // Exactly one of the two: the delay's task, or the action of a CallAfter.
    std::shared_ptr<State<void>> state;
    DelayedAction action;

    [[nodiscard]] bool Taken() const { return state == nullptr && !action; }
};

// Live Task frames, newest first. A plain pointer rather than a member of Runtime, so frames
// destroyed while Runtime itself is being destroyed (process exit) can still unlink.
PromiseBase* liveFrames = nullptr;

void DestroySuspendedFrames() {
    std::vector<PromiseBase*> doomed;
    for (PromiseBase* promise = liveFrames; promise != nullptr; promise = promise->next) {
        if (promise->suspended && !promise->doomed) {
            promise->doomed = true;
            doomed.push_back(promise);
        }
    }
    // A doomed frame is never resumed (Complete skips it), so destroying one frame cannot
    // run another that is about to be destroyed.
    for (PromiseBase* promise : doomed) promise->handle.destroy();
}

struct Runtime {
    std::vector<DelayEntry> delays;
    // The entries being resumed, kept from frame to frame so a due delay allocates nothing;
    // a resumption that runs the clock again inside it uses a buffer of its own.
    std::vector<DelayEntry> due;
    bool resuming = false;
    std::int64_t lastAccumulatedFrame = -1;
    std::uint64_t nextSequence = 1;
    std::uint64_t generation = 0;

    ~Runtime() {
        // Process exit: free the frames that nothing will resume any more.
        DestroySuspendedFrames();
        delays.clear();
    }
};

Runtime& TheRuntime() {
    static Runtime runtime;
    return runtime;
}

std::string DescribeException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

DelayEntry& AddDelay(double seconds, bool realtime) {
    Runtime& runtime = TheRuntime();
    DelayEntry& entry = runtime.delays.emplace_back();
    entry.sequence = runtime.nextSequence++;
    entry.duration = (seconds > 0.0) ? seconds : 0.0;  // NaN and negatives: next frame
    entry.createdFrame = Time::FrameCount();
    entry.realtime = realtime;
    return entry;
}

Task<> MakeDelay(double seconds, bool realtime) {
    auto state = std::make_shared<State<void>>();
    AddDelay(seconds, realtime).state = state;
    return Task<>(std::move(state));
}

}  // namespace

PromiseBase::PromiseBase() {
    TheRuntime();  // constructed before the first frame, so destroyed after it is linked
    next = liveFrames;
    if (next != nullptr) next->prev = this;
    liveFrames = this;
}

PromiseBase::~PromiseBase() {
    if (prev != nullptr)
        prev->next = next;
    else
        liveFrames = next;
    if (next != nullptr) next->prev = prev;
}

std::uint64_t StateBase::AddContinuation(std::coroutine_handle<> handle, PromiseBase* promise) {
    const std::uint64_t id = _nextId++;
    _continuations.push_back(Continuation{id, handle, promise, {}});
    return id;
}

void StateBase::OnCompleted(std::function<void()> callback) {
    if (!_completed) {
        _continuations.push_back(Continuation{_nextId++, {}, nullptr, std::move(callback)});
        return;
    }
    try {
        callback();
    } catch (...) {
        Console::Error("Task completion callback failed: " + DescribeException(std::current_exception()));
    }
}

void StateBase::RemoveContinuation(std::uint64_t id) {
    auto found = std::find_if(_continuations.begin(), _continuations.end(),
                              [id](const Continuation& each) { return each.id == id; });
    if (found != _continuations.end()) _continuations.erase(found);
}

void StateBase::Complete() {
    if (_completed) return;
    // A waiter may drop the last handle to this task while it runs.
    const std::shared_ptr<StateBase> keepAlive = shared_from_this();
    _completed = true;
    // Pop one at a time: a waiter resumed here may destroy later waiters, which then remove
    // themselves from the list.
    while (!_continuations.empty()) {
        Continuation next = std::move(_continuations.front());
        _continuations.pop_front();
        if (next.handle) {
            if (next.promise != nullptr && next.promise->doomed) continue;
            next.handle.resume();
        } else if (next.callback) {
            try {
                next.callback();
            } catch (...) {
                Console::Error("Task completion callback failed: " + DescribeException(std::current_exception()));
            }
        }
    }
}

void ForgetState(std::shared_ptr<StateBase> state, std::string what) {
    StateBase* raw = state.get();
    // The callback runs while the state completes, so the raw pointer is alive then.
    raw->OnCompleted([raw, what = std::move(what)] {
        if (!raw->IsFaulted()) return;
        const std::string message = DescribeException(raw->Exception());
        Console::Error(what.empty() ? "Unobserved task failure: " + message : what + ": " + message);
    });
}

Task<std::size_t> WhenAnyStates(std::vector<std::shared_ptr<StateBase>> states) {
    auto result = std::make_shared<State<std::size_t>>();
    Task<std::size_t> answer(result);
    if (states.empty()) {
        result->TrySetException(std::make_exception_ptr(std::invalid_argument("WhenAny: no tasks")));
        return answer;
    }
    for (const auto& state : states) {
        if (!state) {
            result->TrySetException(std::make_exception_ptr(std::invalid_argument("WhenAny: empty Task handle")));
            return answer;
        }
    }
    for (std::size_t index = 0; index < states.size() && !result->IsCompleted(); ++index) {
        states[index]->OnCompleted([result, index] { result->TrySetResult(index); });
    }
    return answer;
}

void ResumeDueDelays(std::int64_t frame, float scaledDelta, float realDelta) {
    Runtime& runtime = TheRuntime();
    if (frame != runtime.lastAccumulatedFrame) {
        runtime.lastAccumulatedFrame = frame;
        for (DelayEntry& entry : runtime.delays) {
            if (entry.createdFrame >= frame) continue;
            const double delta = entry.realtime ? realDelta : scaledDelta;
            const double remaining = std::max(0.0, entry.duration - entry.elapsed);
            entry.dueKey = delta > 0.0 ? remaining / delta : 0.0;
            entry.elapsed += delta;
        }
    }

    // Take the due entries out first: resumed coroutines may add delays or reset the clock.
    std::vector<DelayEntry> nested;
    std::vector<DelayEntry>& due = runtime.resuming ? nested : runtime.due;
    auto isDue = [frame](const DelayEntry& entry) {
        return entry.createdFrame < frame && entry.elapsed >= entry.duration;
    };
    for (DelayEntry& entry : runtime.delays) {
        if (isDue(entry)) due.push_back(std::move(entry));
    }
    if (due.empty()) return;
    std::erase_if(runtime.delays, [](const DelayEntry& entry) { return entry.Taken(); });
    std::sort(due.begin(), due.end(), [](const DelayEntry& a, const DelayEntry& b) {
        return a.dueKey != b.dueKey ? a.dueKey < b.dueKey : a.sequence < b.sequence;
    });

    struct Resuming {
        Runtime& runtime;
        std::vector<DelayEntry>& due;
        bool outer;
        ~Resuming() {
            due.clear();
            runtime.resuming = outer;
        }
    } resuming{runtime, due, runtime.resuming};
    runtime.resuming = true;
    const std::uint64_t generation = runtime.generation;
    for (DelayEntry& entry : due) {
        if (runtime.generation != generation) break;  // reset by a resumed coroutine
        if (entry.state) {
            entry.state->TrySetResult(NoValue{});
            continue;
        }
        try {
            entry.action();
        } catch (...) {
            Console::Error("Delayed action failed: " + DescribeException(std::current_exception()));
        }
    }
}

void DropPendingTasks() {
    Runtime& runtime = TheRuntime();
    ++runtime.generation;
    std::vector<DelayEntry> dropped;
    dropped.swap(runtime.delays);
    runtime.lastAccumulatedFrame = -1;
    DestroySuspendedFrames();
}

std::size_t LiveFrameCount() {
    std::size_t count = 0;
    for (PromiseBase* promise = liveFrames; promise != nullptr; promise = promise->next) ++count;
    return count;
}

}  // namespace detail

Task<> CompletedTask() {
    auto state = std::make_shared<detail::State<void>>();
    state->TrySetResult(detail::NoValue{});
    return Task<>(std::move(state));
}

Task<> Delay(float seconds) { return detail::MakeDelay(static_cast<double>(seconds), false); }

Task<> DelayRealtime(int milliseconds) { return detail::MakeDelay(milliseconds / 1000.0, true); }

void CallAfter(float seconds, DelayedAction action) {
    if (!action) throw std::invalid_argument("CallAfter: empty action");
    detail::AddDelay(static_cast<double>(seconds), false).action = std::move(action);
}

Task<std::size_t> WhenAny(std::vector<Task<>> tasks) {
    std::vector<std::shared_ptr<detail::StateBase>> states;
    states.reserve(tasks.size());
    for (const Task<>& task : tasks) states.push_back(task.SharedState());
    return detail::WhenAnyStates(std::move(states));
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    struct Shared {
        std::shared_ptr<detail::State<void>> result = std::make_shared<detail::State<void>>();
        std::size_t remaining = 0;
    };
    auto shared = std::make_shared<Shared>();
    Task<> answer(shared->result);
    for (const Task<>& task : tasks) {
        if (!task.IsValid()) {
            shared->result->TrySetException(
                std::make_exception_ptr(std::invalid_argument("WhenAll: empty Task handle")));
            return answer;
        }
    }
    shared->remaining = tasks.size();
    if (tasks.empty()) {
        shared->result->TrySetResult(detail::NoValue{});
        return answer;
    }
    for (std::size_t index = 0; index < tasks.size() && !shared->result->IsCompleted(); ++index) {
        detail::State<void>* input = tasks[index].SharedState().get();
        input->OnCompleted([shared, input] {
            if (shared->result->IsCompleted()) return;
            if (input->IsFaulted()) {
                shared->result->TrySetException(input->Exception());
            } else if (--shared->remaining == 0) {
                shared->result->TrySetResult(detail::NoValue{});
            }
        });
    }
    return answer;
}

}  // namespace engine
