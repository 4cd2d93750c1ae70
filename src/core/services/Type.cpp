/*
 * Holds the process-wide table of types, one entry per type_index, and the numbering of service
 * names. Entries are never removed or relocated, which lets callers keep references and compare
 * types by address. Both forms of Type::Of create a missing entry through Register, but only the
 * template form can give it a service name.
 */
#include "core/services/Type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Orvane {
namespace {

struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<Type>> types;
    std::unordered_map<std::string, std::size_t> serviceKeys;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string Demangle(const std::type_info& info) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with free.
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                     &std::free);
    std::string name = status == 0 && text ? std::string(text.get()) : std::string(info.name());
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

// The text after the last '.' that stands outside template arguments.
std::string ShortName(const std::string& fullName) {
    // "Orvane.Box<Orvane.Item>" gives "Box<Orvane.Item>": the dot inside the brackets is met at
    // depth 1 and skipped.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (c == '.' && depth == 0) {
            start = i + 1;
        }
    }
    return fullName.substr(start);
}

}  // namespace

// _name is derived from _fullName, so _fullName must stay declared before it in the class.
Type::Type(const std::type_info& info) : _id(info), _fullName(Demangle(info)), _name(ShortName(_fullName)) {}

const Type& Type::Register(const std::type_info& info, std::optional<std::string_view> serviceName) {
    auto& registry = TheRegistry();
    auto& slot = registry.types[std::type_index(info)];
    if (!slot) {
        slot.reset(new Type(info));
    }
    // An entry first met through its type_info has no name yet and gains it here; a name once set
    // is kept.
    if (serviceName && !slot->_serviceName) {
        std::string name(*serviceName);
        // A known name keeps its number, so an interface and its implementations share a key; a
        // new one takes the current count, 0 for the first.
        auto [it, added] = registry.serviceKeys.try_emplace(name, registry.serviceKeys.size());
        slot->_serviceKey = it->second;
        slot->_serviceName = std::move(name);
    }
    return *slot;
}

const Type& Type::Of(const std::type_info& info) {
    auto& registry = TheRegistry();
    if (auto it = registry.types.find(std::type_index(info)); it != registry.types.end()) {
        return *it->second;
    }
    return Register(info, std::nullopt);
}

}  // namespace Orvane
