#include "core/services/ServiceInitializer.h"

#include "core/services/Exceptions.h"

namespace Orvane {
namespace {

// Runs initializer inside a coroutine so that a throw becomes a failed task, as an awaited step's
// failure does.
engine::Task<> RunInitializer(std::function<engine::Task<>()> initializer) { co_await initializer(); }

}  // namespace

ServiceInitializer::ServiceInitializer(ServiceInstance instance, std::function<engine::Task<>()> initializer)
    : _instance(std::move(instance)), _initializer(std::move(initializer)) {}

engine::Task<> ServiceInitializer::Initialize() { return RunInitializer(_initializer); }

NullServiceInitializer::NullServiceInitializer(const std::vector<std::string>& missingPackages)
    : _message("Missing packages: ") {
    for (std::size_t i = 0; i < missingPackages.size(); ++i) {
        if (i > 0) {
            _message += ",";
        }
        _message += missingPackages[i];
    }
}

ServiceInstance NullServiceInitializer::Instance() const { throw Exception(_message); }

engine::Task<> NullServiceInitializer::Initialize() {
    return engine::Task<>::FromException(std::make_exception_ptr(Exception(_message)));
}

}  // namespace Orvane
