/*
 * Turns a start-up configuration into registered services: it collects the distinct
 * configurations, builds them in waves, runs the initialise steps together and then registers the
 * results. Building passes along instances that are built but not yet initialised, so
 * CreateInitializer cannot count on a dependency being ready for use. The initializers and
 * instances lists match index by index, in build order.
 */
#include "core/services/ServiceStartup.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "core/services/Exceptions.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "platform/core/Console.h"

namespace Orvane::ServiceLocatorExtensions {
namespace {

using Clock = std::chrono::steady_clock;

void WriteTimingLine(const std::string& text, Clock::time_point start) {
    const long long elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    engine::Console::Info(text + ": " + std::to_string(elapsed) + "ms", false);
}

// The parameters are taken by value so that they live in the coroutine frame: the text is a
// temporary at the call and would be gone after a suspension. All steps share one start, so each
// line gives the time since the steps began.
engine::Task<> RunStep(std::shared_ptr<IServiceInitializer> initializer, std::string text, Clock::time_point start) {
    co_await initializer->Initialize();
    WriteTimingLine(text, start);
}

struct Built {
    const Type* service;
    ServiceInstance instance;
};

}  // namespace

engine::Task<> ProvideWith(IServiceLocator& locator, const IServiceLocatorConfig& config) {
    std::vector<std::shared_ptr<IServiceConfig>> pending;
    for (auto& entry : config.Configs()) {
        // Entries are compared by pointer: one configuration listed twice is built once, but two
        // configurations for the same interface both stay.
        if (entry && std::find(pending.begin(), pending.end(), entry) == pending.end()) {
            pending.push_back(entry);
        }
    }
    std::vector<Built> built;
    auto findBuilt = [&built](const Type* service) {
        return std::find_if(built.begin(), built.end(), [service](const Built& b) { return b.service == service; });
    };
    std::vector<std::shared_ptr<IServiceInitializer>> initializers;
    std::vector<ServiceInstance> instances;

    while (true) {
        // The wave is chosen in full before any of it is built. If B needs A and both are pending,
        // A joins this wave and B the next, whatever their listing order.
        std::vector<std::shared_ptr<IServiceConfig>> wave;
        for (const auto& candidate : pending) {
            const auto dependencies = candidate->DependentServices();
            if (std::all_of(dependencies.begin(), dependencies.end(),
                            [&](const Type* d) { return findBuilt(d) != built.end(); })) {
                wave.push_back(candidate);
            }
        }
        // With nothing ready, another pass would find the same, so the loop ends; whatever is
        // still pending has a missing or circular dependency.
        if (wave.empty()) {
            break;
        }
        for (const auto& member : wave) {
            pending.erase(std::find(pending.begin(), pending.end(), member));
            std::vector<ServiceInstance> arguments;
            for (const Type* dependency : member->DependentServices()) {
                // The lookup succeeds because the wave admitted only configurations whose
                // dependencies were built, provided DependentServices() answers as it did then.
                arguments.push_back(findBuilt(dependency)->instance);
            }
            auto initializer = member->CreateInitializer(arguments);
            if (!initializer) {
                throw Exception("Service configuration built nothing: " + member->Service().FullName());
            }
            ServiceInstance instance = initializer->Instance();
            // A null instance has no class to be registered under; fail here rather than at the end.
            if (instance.IsNull()) {
                throw Exception("Service configuration built a null instance: " + member->Service().FullName());
            }
            initializers.push_back(std::move(initializer));
            instances.push_back(instance);
            // A second configuration for the same interface replaces the instance handed to later
            // dependents, but both instances stay in the list and both are initialised and
            // registered.
            if (auto it = findBuilt(&member->Service()); it != built.end()) {
                it->instance = std::move(instance);
            } else {
                built.push_back({&member->Service(), std::move(instance)});
            }
        }
    }

    if (!pending.empty()) {
        std::string message = "Failed to initialize service: ";
        for (std::size_t i = 0; i < pending.size(); ++i) {
            message += (i > 0 ? " " : "") + pending[i]->Service().FullName();
        }
        throw Exception(message);
    }

    const auto start = Clock::now();
    std::vector<engine::Task<>> steps;
    for (std::size_t i = 0; i < initializers.size(); ++i) {
        steps.push_back(RunStep(initializers[i], "Initialize " + instances[i].RuntimeType()->FullName(), start));
    }
    co_await engine::WhenAll(std::move(steps));
    WriteTimingLine("Initialize all services", start);

    for (auto& instance : instances) {
        Provide(locator, instance);
    }
}

}  // namespace Orvane::ServiceLocatorExtensions
