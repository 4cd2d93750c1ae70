#pragma once

// Awaitable tasks on C++20 coroutines, resumed on the main thread by the frame clock.
//
// - Task<T> (Task<> = Task<void>): the return type of a coroutine. The coroutine starts at once
//   (eagerly) and runs until its first co_await of an unfinished task. A Task is a copyable
//   shared handle: any number of coroutines may co_await it, and they resume in the order they
//   began to wait. A failure is stored and rethrown at every co_await and by Result().
// - TaskCompletionSource<T>: a task completed by hand; a second completion is ignored.
// - Delay(seconds) on scaled game time, DelayRealtime(milliseconds) on real time: resumed by
//   FrameClock::ResumeDue, never by threads. A zero or negative delay completes at the next
//   frame's ResumeDue, never within the call.
// - WhenAll, WhenAny, Forget: combinators and fire-and-forget.
//
// Lifetimes: a suspended coroutine is owned by nobody in particular; it is resumed when what it
// waits on completes, and destroyed (without resuming) by FrameClock::Reset() or at process
// exit if that never happens. Completions resume waiters synchronously, inside the call that
// completes (SetResult, the end of a coroutine, ResumeDue). Inside a Task coroutine, co_await
// only Tasks: a frame suspended on any other awaitable is not known to be waiting, so it is not
// cleaned up. A coroutine lambda's captures must outlive its frame (as with any coroutine).
// Everything is main-thread only.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/SmallFunction.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {
template <class T>
class State;
template <class T>
struct Promise;
struct PromiseBase;
struct NoValue {};
template <class T>
using ValueOrNone = std::conditional_t<std::is_void_v<T>, NoValue, T>;
template <class T>
struct ResultOf {
    using type = const T&;
};
template <>
struct ResultOf<void> {
    using type = void;
};
}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::Promise<T>;

    // An empty handle: not completed, and awaiting it fails with std::logic_error.
    Task() = default;

    static Task FromResult(detail::ValueOrNone<T> value) requires(!std::is_void_v<T>);
    static Task FromException(std::exception_ptr exception);

    [[nodiscard]] bool IsValid() const { return _state != nullptr; }
    // Completed successfully or with a failure.
    [[nodiscard]] bool IsCompleted() const;
    [[nodiscard]] bool IsFaulted() const;
    // The result; rethrows the stored failure; std::logic_error before completion.
    typename detail::ResultOf<T>::type Result() const;
    // The stored failure, or null.
    [[nodiscard]] std::exception_ptr Exception() const;

    auto operator co_await() const;

    // Internal: wraps a shared state (used by the promise, completion sources and combinators).
    explicit Task(std::shared_ptr<detail::State<T>> state) : _state(std::move(state)) {}
    const std::shared_ptr<detail::State<T>>& SharedState() const { return _state; }

private:
    std::shared_ptr<detail::State<T>> _state;
};

// A task that has already completed successfully.
Task<> CompletedTask();

template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource();

    // Every call answers a handle to the same task.
    [[nodiscard]] Task<T> GetTask() const { return Task<T>(_state); }
    // Completes the task and resumes its waiters before returning; ignored when already completed.
    void SetResult(detail::ValueOrNone<T> value) requires(!std::is_void_v<T>) { TrySetResult(std::move(value)); }
    void SetResult() requires std::is_void_v<T> { TrySetResult(); }
    void SetException(std::exception_ptr exception) { TrySetException(std::move(exception)); }
    // As above, answering whether this call completed the task.
    bool TrySetResult(detail::ValueOrNone<T> value) requires(!std::is_void_v<T>);
    bool TrySetResult() requires std::is_void_v<T>;
    bool TrySetException(std::exception_ptr exception);

private:
    std::shared_ptr<detail::State<T>> _state;
};

// Completes after `seconds` of scaled game time (Time::DeltaTime summed over the frames after
// this call); does not advance while the time scale is 0.
Task<> Delay(float seconds);
// Completes after `milliseconds` of real time (uncapped real frame deltas); pausing does not stop it.
Task<> DelayRealtime(int milliseconds);

// An action run once by the frame clock.
using DelayedAction = SmallFunction<void(), 32>;
// Runs action when a Delay(seconds) made now would resume its awaiter: the same frame, and the
// same place among the delays due in it. Makes no coroutine frame and no shared state, so a timer
// taken at every step allocates nothing. Dropped unrun by FrameClock::Reset, as pending delays
// are. A failure of the action is written with Console::Error and goes no further.
void CallAfter(float seconds, DelayedAction action);

// Completes when every input has succeeded, with the results in input order; fails as soon as
// one input fails, with that failure, without waiting for the others. An empty list completes
// at once. An empty (invalid) input handle fails it with std::invalid_argument.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks);
Task<> WhenAll(std::vector<Task<>> tasks);

// Completes with the index of the first input to finish, successfully or not (it never fails
// for an input's failure: inspect tasks[index]). Already finished inputs win, lowest index first.
// An empty list or an empty input handle fails it with std::invalid_argument.
template <class T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks);
Task<std::size_t> WhenAny(std::vector<Task<>> tasks);

// Lets a task run unobserved: if it fails, the failure is written with Console::Error
// ("<what>: <message>", or "Unobserved task failure: <message>"); nothing is ever rethrown.
template <class T>
void Forget(const Task<T>& task, std::string_view what = {});

// ===================================================================================
// Implementation

namespace detail {

// Every Task coroutine frame links its promise here so that suspended frames can be destroyed
// when nothing will ever resume them (FrameClock::Reset, process exit).
struct PromiseBase {
    PromiseBase();
    ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    std::coroutine_handle<> handle;
    bool suspended = false;  // waiting in a Task awaiter
    bool doomed = false;     // being destroyed: never resume
    PromiseBase* prev = nullptr;
    PromiseBase* next = nullptr;
};

class StateBase : public std::enable_shared_from_this<StateBase> {
public:
    StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;
    virtual ~StateBase() = default;

    bool IsCompleted() const { return _completed; }
    bool IsFaulted() const { return _completed && _exception != nullptr; }
    std::exception_ptr Exception() const { return _completed ? _exception : nullptr; }

    // Registers a waiting coroutine; answers an id for RemoveContinuation.
    std::uint64_t AddContinuation(std::coroutine_handle<> handle, PromiseBase* promise);
    // Registers a callback run at completion (runs at once if already completed).
    void OnCompleted(std::function<void()> callback);
    void RemoveContinuation(std::uint64_t id);

    void StoreException(std::exception_ptr exception) { _exception = std::move(exception); }
    // Marks completed and runs the continuations in registration order. Waiters that are
    // destroyed meanwhile remove themselves, so none is resumed after its frame is gone.
    void Complete();

protected:
    struct Continuation {
        std::uint64_t id = 0;
        std::coroutine_handle<> handle;
        PromiseBase* promise = nullptr;
        std::function<void()> callback;
    };

    bool _completed = false;
    std::exception_ptr _exception;
    std::deque<Continuation> _continuations;
    std::uint64_t _nextId = 1;
};

template <class T>
class State final : public StateBase {
public:
    void StoreResult(ValueOrNone<T> value) { _value.emplace(std::move(value)); }

    bool TrySetResult(ValueOrNone<T> value) {
        if (_completed) return false;
        _value.emplace(std::move(value));
        Complete();
        return true;
    }
    bool TrySetException(std::exception_ptr exception) {
        if (_completed) return false;
        if (!exception) exception = std::make_exception_ptr(std::invalid_argument("null exception"));
        _exception = std::move(exception);
        Complete();
        return true;
    }

    typename ResultOf<T>::type Result() const {
        if (!_completed) throw std::logic_error("Task result read before the task completed");
        if (_exception) std::rethrow_exception(_exception);
        if constexpr (!std::is_void_v<T>) return *_value;
    }

private:
    std::optional<ValueOrNone<T>> _value;
};

template <class T>
class Awaiter {
public:
    explicit Awaiter(std::shared_ptr<State<T>> state) : _state(std::move(state)) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    ~Awaiter() {
        // The frame is being destroyed while waiting: never let the state resume it.
        if (_registered && _state) _state->RemoveContinuation(_id);
    }

    bool await_ready() const {
        if (!_state) throw std::logic_error("Awaiting an empty Task handle");
        return _state->IsCompleted();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        if constexpr (std::is_base_of_v<PromiseBase, P>) _promise = &handle.promise();
        if (_promise) _promise->suspended = true;
        _id = _state->AddContinuation(handle, _promise);
        _registered = true;
    }
    auto await_resume() {
        _registered = false;
        if (_promise) _promise->suspended = false;
        if constexpr (std::is_void_v<T>) {
            _state->Result();
        } else {
            return T(_state->Result());
        }
    }

private:
    std::shared_ptr<State<T>> _state;
    PromiseBase* _promise = nullptr;
    std::uint64_t _id = 0;
    bool _registered = false;
};

// Completes the task after the frame is gone, so waiters never run inside a dying frame.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) noexcept {
        std::shared_ptr<State<typename P::ValueType>> state = std::move(handle.promise().state);
        handle.destroy();
        state->Complete();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct PromiseCommon : PromiseBase {
    using ValueType = T;
    std::shared_ptr<State<T>> state = std::make_shared<State<T>>();

    Task<T> get_return_object() {
        handle = std::coroutine_handle<Promise<T>>::from_promise(static_cast<Promise<T>&>(*this));
        return Task<T>(state);
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->StoreException(std::current_exception()); }
};

template <class T>
struct Promise : PromiseCommon<T> {
    void return_value(T value) { this->state->StoreResult(std::move(value)); }
};

template <>
struct Promise<void> : PromiseCommon<void> {
    void return_void() {}
};

void ForgetState(std::shared_ptr<StateBase> state, std::string what);
Task<std::size_t> WhenAnyStates(std::vector<std::shared_ptr<StateBase>> states);

}  // namespace detail

template <class T>
Task<T> Task<T>::FromResult(detail::ValueOrNone<T> value) requires(!std::is_void_v<T>) {
    auto state = std::make_shared<detail::State<T>>();
    state->TrySetResult(std::move(value));
    return Task(std::move(state));
}

template <class T>
Task<T> Task<T>::FromException(std::exception_ptr exception) {
    auto state = std::make_shared<detail::State<T>>();
    state->TrySetException(std::move(exception));
    return Task(std::move(state));
}

template <class T>
bool Task<T>::IsCompleted() const {
    return _state && _state->IsCompleted();
}

template <class T>
bool Task<T>::IsFaulted() const {
    return _state && _state->IsFaulted();
}

template <class T>
typename detail::ResultOf<T>::type Task<T>::Result() const {
    if (!_state) throw std::logic_error("Result() of an empty Task handle");
    return _state->Result();
}

template <class T>
std::exception_ptr Task<T>::Exception() const {
    return _state ? _state->Exception() : nullptr;
}

template <class T>
auto Task<T>::operator co_await() const {
    return detail::Awaiter<T>(_state);
}

template <class T>
TaskCompletionSource<T>::TaskCompletionSource() : _state(std::make_shared<detail::State<T>>()) {}

template <class T>
bool TaskCompletionSource<T>::TrySetResult(detail::ValueOrNone<T> value) requires(!std::is_void_v<T>) {
    return _state->TrySetResult(std::move(value));
}

template <class T>
bool TaskCompletionSource<T>::TrySetResult() requires std::is_void_v<T> {
    return _state->TrySetResult(detail::NoValue{});
}

template <class T>
bool TaskCompletionSource<T>::TrySetException(std::exception_ptr exception) {
    return _state->TrySetException(std::move(exception));
}

template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    // The inputs' callbacks hold this record and it holds no input, so a pending input that is
    // dropped takes its callback with it and nothing stays alive in a cycle.
    struct Shared {
        std::shared_ptr<detail::State<std::vector<T>>> result = std::make_shared<detail::State<std::vector<T>>>();
        std::vector<std::optional<T>> values;
        std::size_t remaining = 0;
    };
    auto shared = std::make_shared<Shared>();
    Task<std::vector<T>> answer(shared->result);
    for (const Task<T>& task : tasks) {
        if (!task.IsValid()) {
            shared->result->TrySetException(
                std::make_exception_ptr(std::invalid_argument("WhenAll: empty Task handle")));
            return answer;
        }
    }
    shared->values.resize(tasks.size());
    shared->remaining = tasks.size();
    if (tasks.empty()) {
        shared->result->TrySetResult({});
        return answer;
    }
    for (std::size_t index = 0; index < tasks.size() && !shared->result->IsCompleted(); ++index) {
        detail::State<T>* input = tasks[index].SharedState().get();
        // The callback runs while the input completes, so the raw pointer is alive then.
        input->OnCompleted([shared, input, index] {
            if (shared->result->IsCompleted()) return;
            if (input->IsFaulted()) {
                shared->result->TrySetException(input->Exception());
                return;
            }
            shared->values[index].emplace(input->Result());
            if (--shared->remaining > 0) return;
            std::vector<T> values;
            values.reserve(shared->values.size());
            for (auto& each : shared->values) values.push_back(std::move(*each));
            shared->result->TrySetResult(std::move(values));
        });
    }
    return answer;
}

template <class T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    std::vector<std::shared_ptr<detail::StateBase>> states;
    states.reserve(tasks.size());
    for (const Task<T>& task : tasks) states.push_back(task.SharedState());
    return detail::WhenAnyStates(std::move(states));
}

template <class T>
void Forget(const Task<T>& task, std::string_view what) {
    if (task.IsValid()) detail::ForgetState(task.SharedState(), std::string(what));
}

}  // namespace engine
