#pragma once

#include <string_view>

#include "platform/core/Task.h"

namespace Orvane {

// Editor-time helpers. There is no editor in the running game, so each answers nothing.
struct EditorUtils {
    template <class T>
    [[nodiscard]] static T* LoadAsset(std::string_view /*guid*/) {
        return nullptr;
    }

    template <class T>
    [[nodiscard]] static T* LoadAssetAtPath(std::string_view /*path*/) {
        return nullptr;
    }

    // An already completed task whose result is null.
    template <class T>
    [[nodiscard]] static engine::Task<T*> PlayScene(std::string_view /*scenePath*/) {
        return engine::Task<T*>::FromResult(nullptr);
    }
};

}  // namespace Orvane
