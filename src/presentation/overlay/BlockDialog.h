#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Orvane {

namespace Internal {
template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<engine::Task<T>> : std::true_type {
    using Value = T;
};
}  // namespace Internal

// A full-screen overlay on a canvas of its own that takes every press while an operation runs
// (a full-screen ad above all). It is shown at once, stays while the wrapped action runs and
// goes at once when the action ends, also when it fails. Nested or overlapping Block calls each
// make their own copy, so the screen stays blocked until the last one ends.
class BlockDialog final : public engine::Component {
public:
    static constexpr const char* TemplatePath = "OV/Prefabs/Auxiliary/BlockDialog";

    // A new copy of the template at the root of the running scene (it belongs to that scene).
    // Throws std::invalid_argument when the template is not registered.
    static BlockDialog& Show();
    // Takes the overlay off the screen at once and destroys its object; a second call does nothing.
    void Hide();

    // Runs action between Show and Hide and answers its result, or rethrows its failure after
    // the overlay is gone. An action answering engine::Task<T> is awaited (the answer is a
    // Task<T>); any other action runs directly (the answer is its value). A failing Show fails
    // the call before the action starts. The overlay may be destroyed meanwhile (a scene
    // change): hiding it then does nothing.
    template <class F>
    static auto Block(F action);

    // Builds the overlay template under TemplatePath.
    static void RegisterTemplate();

private:
    template <class T>
    static engine::Task<T> BlockAsync(std::function<engine::Task<T>()> action);
    static void HideIfAlive(const engine::Ref<BlockDialog>& overlay);
};

template <class F>
auto BlockDialog::Block(F action) {
    using R = std::invoke_result_t<F&>;
    if constexpr (Internal::IsTask<R>::value) {
        return BlockAsync<typename Internal::IsTask<R>::Value>(std::function<R()>(std::move(action)));
    } else {
        const engine::Ref<BlockDialog> overlay(Show());
        try {
            if constexpr (std::is_void_v<R>) {
                action();
                HideIfAlive(overlay);
            } else {
                R result = action();
                HideIfAlive(overlay);
                return result;
            }
        } catch (...) {
            HideIfAlive(overlay);
            throw;
        }
    }
}

template <class T>
engine::Task<T> BlockDialog::BlockAsync(std::function<engine::Task<T>()> action) {
    const engine::Ref<BlockDialog> overlay(Show());
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await action();
        } catch (...) {
            failure = std::current_exception();
        }
        HideIfAlive(overlay);
        if (failure) std::rethrow_exception(failure);
    } else {
        std::optional<T> result;
        try {
            result.emplace(co_await action());
        } catch (...) {
            failure = std::current_exception();
        }
        HideIfAlive(overlay);
        if (failure) std::rethrow_exception(failure);
        co_return std::move(*result);
    }
}

}  // namespace Orvane
