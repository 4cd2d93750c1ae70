#include "presentation/dialogs/DialogTemplates.h"

#include <map>

#include "platform/scene/Templates.h"

namespace Orvane {
namespace {
std::map<std::string, std::type_index, std::less<>>& Types() {
    static std::map<std::string, std::type_index, std::less<>> types;
    return types;
}
}  // namespace

void DialogTemplates::Register(std::string path, std::type_index type, Builder build) {
    engine::Templates::Register(path, std::move(build));
    Types().insert_or_assign(std::move(path), type);
}

std::optional<std::type_index> DialogTemplates::TypeOf(std::string_view path) {
    // The engine's registry may have been cleared (test set-up) while this one was not.
    if (engine::Templates::Find(path) == nullptr) return std::nullopt;
    auto it = Types().find(path);
    if (it == Types().end()) return std::nullopt;
    return it->second;
}

}  // namespace Orvane
