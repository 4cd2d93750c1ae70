/*
 * Turns JSON configuration assets into start-up steps for analytics services. FromJson builds the
 * asset, DependentServices names the services it needs, and CreateInitializer receives those
 * services in the same order, builds the manager and wraps it in an initializer. The composite
 * configuration joins its children's needs into one list, cuts that list up again when building,
 * and starts the children before its own manager. The order and number of dependencies must
 * therefore agree between DependentServices and CreateInitializer.
 */
#include "monetization/AnalyticsManagerConfigs.h"

#include <algorithm>
#include <cctype>

#include "core/config/ConfigAssetDatabase.h"
#include "monetization/AnalyticsManagerBuilders.h"
#include "monetization/IConsentManager.h"
#include "monetization/MultiAnalyticsManager.h"
#include "platform/core/Json.h"

namespace Orvane::Internal {
namespace {

// Maps empty or all-whitespace text to nullopt, since all_of is true for an empty range. Other
// text comes back untrimmed: " ab " keeps both spaces. The lambda takes unsigned char because
// isspace is undefined for negative char values.
std::optional<std::string> NonBlank(const std::string& value) {
    const bool blank = std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) {
        return std::nullopt;
    }
    return value;
}

// The consent manager sits at position 0, the index the CreateInitializer methods below pass to
// Dependency. Adding a type in front of it would shift that index.
std::vector<const Type*> ConsentOnly() { return {&Type::Of<IConsentManager>()}; }

}  // namespace

std::shared_ptr<IServiceInitializer> ScriptableAnalyticsManagerConfig::InitializerOf(
    std::shared_ptr<IAnalyticsManager> manager) {
    // The lambda holds its own shared pointer, so the manager is still alive when the step runs,
    // however much later that is.
    return std::make_shared<ServiceInitializer>(manager, [manager] { return manager->Initialize(InitializeTimeOut); });
}

std::vector<const Type*> ScriptableFirebaseAnalyticsManagerConfig::DependentServices() const { return ConsentOnly(); }

std::shared_ptr<IServiceInitializer> ScriptableFirebaseAnalyticsManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    return InitializerOf(
        FirebaseAnalyticsManager::Builder().SetConsentManager(Dependency<IConsentManager>(services, 0)).Build());
}

std::shared_ptr<ConfigAsset> ScriptableFirebaseAnalyticsManagerConfig::FromJson(const engine::Json&,
                                                                                ConfigAssetDatabase&) {
    return std::make_shared<ScriptableFirebaseAnalyticsManagerConfig>();
}

std::vector<const Type*> ScriptableKochavaAnalyticsManagerConfig::DependentServices() const { return ConsentOnly(); }

std::shared_ptr<IServiceInitializer> ScriptableKochavaAnalyticsManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    // A blank Android GUID becomes nullopt here, which makes Build throw, so a badly filled asset
    // fails while the initializer is being created and not during start-up.
    return InitializerOf(KochavaManager::Builder()
                             .SetAndroidGuid(NonBlank(_androidGuid))
                             .SetIosGuid(NonBlank(_iosGuid))
                             .SetConsentManager(Dependency<IConsentManager>(services, 0))
                             .Build());
}

std::shared_ptr<ConfigAsset> ScriptableKochavaAnalyticsManagerConfig::FromJson(const engine::Json& data,
                                                                               ConfigAssetDatabase& database) {
    std::string androidGuid;
    std::string iosGuid;
    database.ReadValue(data, "_androidGuid", androidGuid);
    database.ReadValue(data, "_iosGuid", iosGuid);
    return std::make_shared<ScriptableKochavaAnalyticsManagerConfig>(std::move(androidGuid), std::move(iosGuid));
}

std::shared_ptr<IServiceInitializer> ScriptableConsoleAnalyticsManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    return InitializerOf(ConsoleAnalyticsManager::Builder().Build());
}

std::shared_ptr<ConfigAsset> ScriptableConsoleAnalyticsManagerConfig::FromJson(const engine::Json&,
                                                                               ConfigAssetDatabase&) {
    return std::make_shared<ScriptableConsoleAnalyticsManagerConfig>();
}

// Types are joined without removing duplicates: two children that both need consent give two
// entries. CreateInitializer relies on this when it hands out slices by count, so merging equal
// types here would give later children the wrong services.
std::vector<const Type*> ScriptableMultiAnalyticsManagerConfig::DependentServices() const {
    std::vector<const Type*> services;
    for (const auto& config : _configs) {
        const auto own = config->DependentServices();
        services.insert(services.end(), own.begin(), own.end());
    }
    return services;
}

std::vector<std::string> ScriptableMultiAnalyticsManagerConfig::MissingPackages() const {
    std::vector<std::string> packages;
    for (const auto& config : _configs) {
        const auto own = config->MissingPackages();
        packages.insert(packages.end(), own.begin(), own.end());
    }
    return packages;
}

std::shared_ptr<IServiceInitializer> ScriptableMultiAnalyticsManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>& services) const {
    std::vector<std::shared_ptr<IServiceInitializer>> initializers;
    std::size_t index = 0;
    for (const auto& config : _configs) {
        // Each child takes as many services as it declared, starting where the previous one
        // stopped. With a Firebase child followed by a Kochava child the counts are 1 and 1, so
        // the slices are [0, 1) and [1, 2).
        const std::size_t count = config->DependentServices().size();
        // Both bounds are clamped to the list size, so a list that is too short yields a shorter
        // or empty slice instead of iterators past the end. With one service for the two children
        // above, the second slice is [1, 1).
        const std::size_t begin = std::min(index, services.size());
        const std::size_t end = std::min(index + count, services.size());
        const std::vector<ServiceInstance> slice(services.begin() + static_cast<std::ptrdiff_t>(begin),
                                                 services.begin() + static_cast<std::ptrdiff_t>(end));
        index += count;
        initializers.push_back(config->CreateInitializer(slice));
    }
    // The managers are collected before anything is started, so a child that cannot be built fails
    // the whole composite while no child has begun its start-up.
    std::vector<std::shared_ptr<IAnalyticsManager>> managers;
    for (const auto& initializer : initializers) {
        // A child whose SDK is missing throws its "Missing packages: ..." here.
        auto manager = initializer->Instance().Get<IAnalyticsManager>();
        if (!manager) {
            throw Exception("Analytics configuration built no analytics manager");
        }
        managers.push_back(std::move(manager));
    }
    auto multi = std::make_shared<MultiAnalyticsManager>(std::move(managers));
    // The step keeps the child initializers alive along with the combined manager, because they
    // are needed again when it runs.
    return std::make_shared<ServiceInitializer>(multi, [initializers, multi]() -> engine::Task<> {
        // The inner lambda is a coroutine without captures and takes its state as parameters.
        // Parameters are copied into the coroutine frame, whereas captures would live in the
        // temporary lambda object, which is gone once this return statement ends.
        return [](std::vector<std::shared_ptr<IServiceInitializer>> children,
                  std::shared_ptr<MultiAnalyticsManager> manager) -> engine::Task<> {
            // Every child's start is requested before the first wait, so the children's waits can
            // overlap. The combined manager is initialized only after the joint wait completes; if
            // that wait throws, its Initialize is not reached.
            std::vector<engine::Task<>> steps;
            for (const auto& child : children) {
                steps.push_back(child->Initialize());
            }
            engine::Task<> all = engine::WhenAll(std::move(steps));
            co_await all;
            engine::Task<> own = manager->Initialize(InitializeTimeOut);
            co_await own;
        }(initializers, multi);
    });
}

std::shared_ptr<ConfigAsset> ScriptableMultiAnalyticsManagerConfig::FromJson(const engine::Json& data,
                                                                             ConfigAssetDatabase& database) {
    std::vector<std::shared_ptr<ScriptableAnalyticsManagerConfig>> configs;
    // A missing or non-array "_configs" gives a composite with no children rather than an error
    // here. Skipping null results below keeps the rule that _configs has no null entries, on which
    // the loops above depend when they dereference each config.
    if (auto list = data.find("_configs"); list != data.end() && list->is_array()) {
        for (const auto& entry : *list) {
            // An entry that cannot be read has been reported by the database; leave it out.
            if (auto config = database.Read<ScriptableAnalyticsManagerConfig>(entry, "_configs")) {
                configs.push_back(std::move(config));
            }
        }
    }
    return std::make_shared<ScriptableMultiAnalyticsManagerConfig>(std::move(configs));
}

std::vector<const Type*> ScriptableAppsFlyerAnalyticsManagerConfig::DependentServices() const { return ConsentOnly(); }

// The services are ignored because no manager is built. The consent dependency still counts
// towards the offsets in a composite, so DependentServices and the slices stay in step.
std::shared_ptr<IServiceInitializer> ScriptableAppsFlyerAnalyticsManagerConfig::CreateInitializer(
    const std::vector<ServiceInstance>&) const {
    return std::make_shared<NullServiceInitializer>(MissingPackages());
}

std::shared_ptr<ConfigAsset> ScriptableAppsFlyerAnalyticsManagerConfig::FromJson(const engine::Json& data,
                                                                                 ConfigAssetDatabase& database) {
    // The asset is created first so that ReadValue writes straight into members that already hold
    // their defaults, such as false for _isDebug.
    auto asset = std::make_shared<ScriptableAppsFlyerAnalyticsManagerConfig>();
    database.ReadValue(data, "_devKey", asset->_devKey);
    database.ReadValue(data, "_appId", asset->_appId);
    database.ReadValue(data, "_isDebug", asset->_isDebug);
    return asset;
}

}  // namespace Orvane::Internal
