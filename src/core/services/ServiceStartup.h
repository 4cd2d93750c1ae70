#pragma once

#include "core/services/IServiceLocator.h"
#include "core/services/ServiceLocatorConfig.h"
#include "platform/core/Task.h"

namespace Orvane::ServiceLocatorExtensions {

// Builds every configuration of config in dependency waves, runs all initialise steps side by
// side while writing "Initialize <class>: <n>ms" per step and "Initialize all services: <n>ms" to
// the console, and only then registers every instance in locator, in build order.
//
// Fails with "Failed to initialize service: " + the unbuilt interfaces when a dependency is
// missing or circular (before any step runs), with a configuration's build error (such as
// "Missing packages: ..."), or with the first step that fails; nothing is registered then.
// config is read before the first suspension; locator must outlive the task.
engine::Task<> ProvideWith(IServiceLocator& locator, const IServiceLocatorConfig& config);

}  // namespace Orvane::ServiceLocatorExtensions
