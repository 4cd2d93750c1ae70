#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/scene/GameObject.h"

namespace Orvane {

// Dialog templates: C++ builders registered under a resource path together with the class of
// the dialog component their root carries, so that the dialog service can key them by class.
class DialogTemplates {
public:
    using Builder = std::function<void(engine::GameObject&)>;

    // Registers the builder as an engine template under path; registering a path again replaces.
    template <class T>
    static void Register(std::string path, Builder build) {
        Register(std::move(path), std::type_index(typeid(T)), std::move(build));
    }
    static void Register(std::string path, std::type_index type, Builder build);

    // The dialog class registered under path, or nullopt.
    [[nodiscard]] static std::optional<std::type_index> TypeOf(std::string_view path);
};

}  // namespace Orvane
