/*
 * Runs service start-up against fake configurations and against JSON configuration assets. The
 * fakes append "build" and "initialized" lines to a shared journal, so a test can compare the
 * order of events. Time moves only when a test steps the frame clock: ProvideWith returns a task,
 * the test steps 0.1 s frames until it completes, and then reads the journal, the captured console
 * and the locator. The asset tests reuse the same fixture and add a temporary folder, whose files
 * must be written before the database is asked for them. The current platform is static state, so
 * it is set before and after each asset test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/config/ConfigAssetDatabase.h"
#include "core/data/DataManagerConfigs.h"
#include "core/device/IPlatformManager.h"
#include "core/log/ILogManager.h"
#include "core/log/LogManagerConfigs.h"
#include "core/services/Exceptions.h"
#include "core/services/ScriptablePlatformServiceLocatorConfig.h"
#include "core/services/ScriptableServiceLocatorConfigImpl.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "core/services/ServiceStartup.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "support/ProcessState.h"

namespace Tests {

// The name declared here is what the expected failure messages below print for an unresolved
// service. Timing lines and cast errors print the concrete class instead, such as
// Tests.StoreService.
class IStoreService {
public:
    using ServiceInterface = IStoreService;
    static constexpr std::string_view ServiceName = "Tests.IStoreService";
    virtual ~IStoreService() = default;
};
class StoreService final : public IStoreService {};

class IPlatformService {
public:
    using ServiceInterface = IPlatformService;
    static constexpr std::string_view ServiceName = "Tests.IPlatformService";
    virtual ~IPlatformService() = default;
};
// Keeps the store it was built with, so a test can check by pointer which instance start-up passed
// in. The timing test builds it with a null store, which works because nothing here dereferences
// it.
class PlatformService final : public IPlatformService {
public:
    explicit PlatformService(std::shared_ptr<IStoreService> store) : store(std::move(store)) {}
    std::shared_ptr<IStoreService> store;
};

}  // namespace Tests

namespace {

using namespace Orvane;
using namespace Tests;
namespace Ext = Orvane::ServiceLocatorExtensions;

// A configuration whose build and step the test writes down.
class TestConfig final : public ScriptableServiceConfig {
public:
    using Build = std::function<ServiceInstance(const std::vector<ServiceInstance>&)>;

    // The configuration stores a reference to the service type and a plain pointer to the journal.
    // Both must outlive it, and the journal must also outlive a step that is still waiting.
    TestConfig(std::string name, const Type& service, std::vector<const Type*> dependencies, Build build,
               std::vector<std::string>* journal, float stepSeconds = 0.0f, bool stepFails = false)
        : _name(std::move(name)),
          _service(service),
          _dependencies(std::move(dependencies)),
          _build(std::move(build)),
          _journal(journal),
          _stepSeconds(stepSeconds),
          _stepFails(stepFails) {}

    const Type& Service() const override { return _service; }
    std::vector<const Type*> DependentServices() const override { return _dependencies; }
    std::shared_ptr<IServiceInitializer> CreateInitializer(
        const std::vector<ServiceInstance>& services) const override {
        // Written before _build is called, so a build that throws still leaves its "build" line in
        // the journal.
        _journal->push_back("build " + _name);
        auto instance = _build(services);
        // The lambda holds a plain `this`, so the configuration must still exist when the
        // initializer starts the step.
        return std::make_shared<ServiceInitializer>(instance, [this] { return Step(); });
    }

private:
    engine::Task<> Step() const {
        // Members are copied into the coroutine's own frame before the first possible suspension.
        // What runs after the delay then reads the copies and no longer needs `this`, though the
        // journal they point to must still be alive.
        const std::string name = _name;
        auto* journal = _journal;
        const bool fails = _stepFails;
        // With zero seconds there is no co_await on the path, so the step runs to its end without
        // waiting for a frame.
        if (_stepSeconds > 0.0f) {
            co_await engine::Delay(_stepSeconds);
        }
        // The failure comes after the delay, so a step can be made to fail in a chosen frame while
        // others are still waiting. A failing step leaves no "initialized" line.
        if (fails) {
            throw Exception("step of " + name + " failed");
        }
        journal->push_back("initialized " + name);
    }

    std::string _name;
    const Type& _service;
    std::vector<const Type*> _dependencies;
    Build _build;
    std::vector<std::string>* _journal;
    float _stepSeconds;
    bool _stepFails;
};

// Stands for a service whose packages are absent. It names two of them so that the expected
// message also pins the separator: a comma with no space.
class MissingPackageConfig final : public ScriptableServiceConfig {
public:
    const Type& Service() const override { return Type::Of<IStoreService>(); }
    std::vector<std::string> MissingPackages() const override { return {"com.example.sdk", "com.example.extra"}; }
    std::shared_ptr<IServiceInitializer> CreateInitializer(const std::vector<ServiceInstance>&) const override {
        return std::make_shared<NullServiceInitializer>(MissingPackages());
    }
};

// Hands the list over exactly as given, duplicates and order included, so whatever sorting or
// merging a test sees was done by start-up.
class ListConfig final : public IServiceLocatorConfig {
public:
    explicit ListConfig(std::vector<std::shared_ptr<IServiceConfig>> configs) : _configs(std::move(configs)) {}
    std::vector<std::shared_ptr<IServiceConfig>> Configs() const override { return _configs; }

private:
    std::vector<std::shared_ptr<IServiceConfig>> _configs;
};

// Supplies ready-made configurations, one locator and one journal per test. Tests that loop over
// cases share both between rounds, so they clear the journal themselves, while the locator keeps
// what an earlier round registered.
class ServiceStartup : public testsupport::ProcessTest {
protected:
    // The name shows up only in the journal and in the failure text. Two stores with different
    // names still provide the same interface and therefore compete for one registration.
    std::shared_ptr<TestConfig> Store(std::string name = "store", float seconds = 0.0f, bool fails = false) {
        return std::make_shared<TestConfig>(
            name, Type::Of<IStoreService>(), std::vector<const Type*>{},
            [](const std::vector<ServiceInstance>&) { return ServiceInstance(std::make_shared<StoreService>()); },
            &journal, seconds, fails);
    }
    std::shared_ptr<TestConfig> Platform(float seconds = 0.0f) {
        return std::make_shared<TestConfig>(
            "platform", Type::Of<IPlatformService>(), std::vector<const Type*>{&Type::Of<IStoreService>()},
            [](const std::vector<ServiceInstance>& services) {
                // Dependencies arrive in the order DependentServices lists them, so index 0 is the
                // store. at() throws if start-up passes an empty list, where [] would be
                // undefined.
                return ServiceInstance(std::make_shared<PlatformService>(services.at(0).Get<IStoreService>()));
            },
            &journal, seconds);
    }

    // Runs the start-up for at most `frames` frames of 0.1 s.
    engine::Task<> Run(std::vector<std::shared_ptr<IServiceConfig>> configs, int frames = 30) {
        ListConfig config(std::move(configs));
        auto task = Ext::ProvideWith(locator, config);
        // Stops early once the task is done. Thirty frames are 3 s of frame time, and a task that
        // is still waiting then is returned as it is, so callers test IsCompleted before trusting
        // the outcome.
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            engine::FrameClock::Step(0.1f);
        }
        return task;
    }

    // Shared by all configurations of a test, which makes the order of lines the order of events
    // across services.
    std::vector<std::string> journal;
    ServiceLocator locator;
    engine::ConsoleCapture quiet;  // keeps the timing lines of tests that do not read them off the terminal
};

// True when line is "<text>: <digits>ms".
bool IsTimingLine(const std::string& line, const std::string& text) {
    const std::string head = text + ": ";
    if (!line.starts_with(head) || !line.ends_with("ms") || line.size() <= head.size() + 2) {
        return false;
    }
    const std::string digits = line.substr(head.size(), line.size() - head.size() - 2);
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

// Returns the text of the exception that Result() throws. If it throws nothing, the text in
// brackets tells a success from a task that is still waiting, so a failed assertion prints
// something useful in each case.
std::string FailureOf(const engine::Task<>& task) {
    try {
        task.Result();
    } catch (const std::exception& error) {
        return error.what();
    }
    return task.IsCompleted() ? "(succeeded)" : "(not completed)";
}

// Both builds are expected before the first "initialized" line: a dependent needs the built
// instance of its dependency, not its finished step. Running both list orders shows that the
// dependencies decide the order and not the list.
TEST_F(ServiceStartup, BuildsInDependencyWavesWhateverTheListOrder) {
    for (const bool platformFirst : {true, false}) {
        // The second round reuses the fixture, so lines of the first round would otherwise fail
        // the comparison. The locator is not reset, and the second start-up registers over the
        // first.
        journal.clear();
        auto store = Store();
        auto platform = Platform();
        auto configs = platformFirst ? std::vector<std::shared_ptr<IServiceConfig>>{platform, store}
                                     : std::vector<std::shared_ptr<IServiceConfig>>{store, platform};
        auto task = Run(configs);
        ASSERT_TRUE(task.IsCompleted() && !task.IsFaulted()) << FailureOf(task);
        EXPECT_EQ(journal, (std::vector<std::string>{"build store", "build platform", "initialized store",
                                                     "initialized platform"}));
        auto built = std::dynamic_pointer_cast<PlatformService>(Ext::Resolve<IPlatformService>(locator));
        ASSERT_NE(built, nullptr);
        // Compares pointers: the store handed to the platform must be the very instance the
        // locator answers with, not a second one of the same class.
        EXPECT_EQ(built->store, Ext::Resolve<IStoreService>(locator));
    }
}

TEST_F(ServiceStartup, DuplicatesAndReplacements) {
    auto store = Store("first");
    auto second = Store("second");
    auto platform = Platform();
    // A configuration listed twice counts once; a second provider of an interface replaces the
    // first for later dependents and in the locator.
    auto task = Run({store, store, second, platform});
    ASSERT_TRUE(task.IsCompleted() && !task.IsFaulted()) << FailureOf(task);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "build first"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "build second"), 1);
    auto registered = Ext::Resolve<IStoreService>(locator);
    // Two stores were built, so this comparison can fail. The dependent and the locator must have
    // settled on the same one of them.
    EXPECT_EQ(std::dynamic_pointer_cast<PlatformService>(Ext::Resolve<IPlatformService>(locator))->store, registered);
}

TEST_F(ServiceStartup, Failures) {
    // Depends on the interface it provides itself, so it can never become ready.
    auto other = std::make_shared<TestConfig>(
        "wrong", Type::Of<IPlatformService>(), std::vector<const Type*>{&Type::Of<IPlatformService>()},
        [](const std::vector<ServiceInstance>&) { return ServiceInstance(std::make_shared<StoreService>()); },
        &journal);
    // Asks for the store as a PlatformService, so Get throws before a platform is built. The
    // aliasing constructor with its null pointer only gives the expression the type the platform's
    // constructor takes.
    auto castsWrongly = std::make_shared<TestConfig>(
        "casts", Type::Of<IPlatformService>(), std::vector<const Type*>{&Type::Of<IStoreService>()},
        [](const std::vector<ServiceInstance>& services) {
            return ServiceInstance(std::make_shared<PlatformService>(
                std::shared_ptr<IStoreService>(services.at(0).Get<PlatformService>(), nullptr)));
        },
        &journal);
    // The message lists the interface of each configuration left unresolved. In the cycle case
    // neither the self-dependent one nor the platform, which lacks a store, can be built, so the
    // same name appears twice.
    const struct {
        const char* name;
        std::vector<std::shared_ptr<IServiceConfig>> configs;
        std::string message;
    } cases[] = {
        {"missing dependency", {Platform()}, "Failed to initialize service: Tests.IPlatformService"},
        {"cycle", {other, Platform()}, "Failed to initialize service: Tests.IPlatformService Tests.IPlatformService"},
        {"missing packages",
         {std::make_shared<MissingPackageConfig>()},
         "Missing packages: com.example.sdk,com.example.extra"},
        {"wrong dependency class",
         {Store(), castsWrongly},
         "Unable to cast object of type 'Tests.StoreService' to type 'Tests.PlatformService'."},
    };
    for (const auto& c : cases) {
        journal.clear();
        // A fresh capture per case, so that lines of an earlier case cannot count here.
        engine::ConsoleCapture console;
        auto task = Run(c.configs);
        EXPECT_TRUE(task.IsFaulted()) << c.name;
        EXPECT_EQ(FailureOf(task), c.message) << c.name;
        // Failed before any step ran, and nothing was registered.
        EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](auto& l) { return l.starts_with("initialized"); }),
                  0)
            << c.name;
        EXPECT_TRUE(console.Lines().empty()) << c.name;
        ServiceInstance found;
        // Matters most in the last case: there the store had already been built when its dependent
        // threw, and it must still not be found. As the locator is shared by the cases, one stray
        // registration would also show in those that follow.
        EXPECT_FALSE(locator.TryResolve(Type::Of<IStoreService>(), found)) << c.name;
    }
}

// The slow step needs 1.0 s, about ten frames, and the failing one 0.3 s, about three. The limit
// of four frames leaves one for rounding and still proves that the failure does not wait for the
// slow step.
TEST_F(ServiceStartup, FailingStepFailsAtOnceAndRegistersNothing) {
    engine::ConsoleCapture console;
    ListConfig config({Store("slow", 1.0f), Store("failing", 0.3f, true)});
    auto task = Ext::ProvideWith(locator, config);
    int frames = 0;
    // The frame limit ends the loop when the task never completes, so a hang turns into a failed
    // expectation.
    while (!task.IsCompleted() && frames < 30) {
        engine::FrameClock::Step(0.1f);
        ++frames;
    }
    EXPECT_EQ(FailureOf(task), "step of failing failed");
    EXPECT_LE(frames, 4);
    EXPECT_TRUE(console.Lines().empty());
    ServiceInstance found;
    EXPECT_FALSE(locator.TryResolve(Type::Of<IStoreService>(), found));
}

TEST_F(ServiceStartup, WritesOneTimingLinePerStepThenTheTotal) {
    engine::ConsoleCapture console;
    // Turns false at the first look-up that fails and stays false, since && then skips later
    // look-ups. It would stay true if the task were already complete before the loop, so the check
    // below also shows that start-up really waited.
    bool resolvableDuringSteps = true;
    // Has no dependencies and takes 0.2 s against the store's 0.1 s. That makes the order of the
    // two step lines predictable: the store's comes first.
    auto probe = std::make_shared<TestConfig>(
        "probe", Type::Of<IPlatformService>(), std::vector<const Type*>{},
        [](const std::vector<ServiceInstance>&) { return ServiceInstance(std::make_shared<PlatformService>(nullptr)); },
        &journal, 0.2f);
    ListConfig config({Store("store", 0.1f), probe});
    auto task = Ext::ProvideWith(locator, config);
    while (!task.IsCompleted()) {
        ServiceInstance found;
        resolvableDuringSteps = resolvableDuringSteps && locator.TryResolve(Type::Of<IStoreService>(), found);
        engine::FrameClock::Step(0.1f);
    }
    ASSERT_FALSE(task.IsFaulted()) << FailureOf(task);
    EXPECT_FALSE(resolvableDuringSteps);
    // Two step lines and one total. No line for building is expected.
    ASSERT_EQ(console.Lines().size(), 3u);
    // The names are those of the concrete classes, not of the interfaces they are registered
    // under.
    const std::string expected[] = {"Initialize Tests.StoreService", "Initialize Tests.PlatformService",
                                    "Initialize all services"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsTimingLine(console.Lines()[i].text, expected[i])) << console.Lines()[i].text;
        EXPECT_EQ(console.Lines()[i].level, engine::LogLevel::Info);
        EXPECT_FALSE(console.Lines()[i].withStackTrace);
    }
}

// With nothing to build, start-up still has to complete successfully and report its total.
TEST_F(ServiceStartup, EmptyConfigurationWritesOnlyTheTotal) {
    engine::ConsoleCapture console;
    auto task = Run({});
    ASSERT_TRUE(task.IsCompleted() && !task.IsFaulted());
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_TRUE(IsTimingLine(console.Lines()[0].text, "Initialize all services")) << console.Lines()[0].text;
}

// --- configuration assets ---------------------------------------------------------------

class ConfigAssets : public ServiceStartup {
protected:
    // The base set-up runs first. The folder name contains the test's name, so tests of this
    // fixture do not share files, and remove_all clears what a run that ended before TearDown may
    // have left behind.
    void SetUp() override {
        ServiceStartup::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("coresvc-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The platform is static and outlives a test. Setting it here and again in TearDown keeps
        // a test that switches it from changing the result of the next.
        ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(RuntimePlatform::Desktop);
    }
    void TearDown() override {
        ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(RuntimePlatform::Desktop);
        std::filesystem::remove_all(folder);
        ServiceStartup::TearDown();
    }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // can be read right after. The name is given without ".json", the same way Load takes it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / (name + ".json")) << text; }
    std::filesystem::path folder;
};

// The shipped configuration also lists services of later subsystems, whose types this program does
// not link; the game's own tests start that one. Here the core services alone, from the shipped
// assets of their configurations.
TEST_F(ConfigAssets, CoreServiceConfigurationStartsItsServices) {
    // copy_file throws if the source is missing or the target exists, so this relies on the empty
    // folder from SetUp.
    for (const char* name : {"json_data_manager", "console_log_manager", "platform_manager"}) {
        std::filesystem::copy_file(std::filesystem::path(TANKS_ASSET_DIR) / "config" / (std::string(name) + ".json"),
                                   folder / (std::string(name) + ".json"));
    }
    // A text in a slot is the name of another asset in the same folder. The copied files must
    // therefore keep their names.
    Write("services", R"({
        "type": "ScriptablePlatformServiceLocatorConfig",
        "_defaultConfig": {"type": "ScriptableServiceLocatorConfigImpl", "_dataManager": "json_data_manager",
                           "_logManager": "console_log_manager", "_platformManager": "platform_manager"}
    })");
    ConfigAssetDatabase database(folder);
    engine::ConsoleCapture console;
    auto config = database.Load<ScriptableServiceLocatorConfig>("services");
    ASSERT_NE(config, nullptr);
    auto configs = config->Configs();
    ASSERT_EQ(configs.size(), 3u);
    // Checked by index: the list has to come in the order data, log, platform.
    EXPECT_EQ(configs[0]->Service(), Type::Of<IDataManager>());
    EXPECT_EQ(configs[1]->Service(), Type::Of<ILogManager>());
    EXPECT_EQ(configs[2]->Service(), Type::Of<IPlatformManager>());
    auto task = Ext::ProvideWith(locator, *config);
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i) {
        engine::FrameClock::Step(0.1f);
    }
    ASSERT_TRUE(task.IsCompleted() && !task.IsFaulted()) << FailureOf(task);
    EXPECT_NE(Ext::Resolve<IDataManager>(locator), nullptr);
    EXPECT_NE(Ext::Resolve<ILogManager>(locator), nullptr);
    EXPECT_NE(Ext::Resolve<IPlatformManager>(locator), nullptr);
    // Only the start of the line is compared because the milliseconds vary. The log manager is
    // reported under its implementation class, Orvane.Internal.BaseLogManager.
    EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "Initialize Orvane.JsonDataManager: "));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "Initialize Orvane.Internal.BaseLogManager: "));
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ConfigAssets, PlatformChoiceAndSharedReferences) {
    Write("data", R"({"type": "ScriptableJsonDataManagerConfig"})");
    // Shows both ways to fill a slot: "data" refers to an asset by name, while the log manager's
    // configuration is written in place. Two platform entries refer to the same "data".
    Write("root", R"({
        "type": "ScriptablePlatformServiceLocatorConfig",
        "_defaultConfig": {"type": "ScriptableServiceLocatorConfigImpl", "_dataManager": "data",
                           "_logManager": {"type": "ScriptableConsoleLogManagerConfig", "_isStackTraceEnabled": false}},
        "_iosConfig": {"type": "ScriptableServiceLocatorConfigImpl", "_dataManager": "data"}
    })");
    ConfigAssetDatabase database(folder);
    auto root = database.Load<ScriptableServiceLocatorConfig>("root");
    ASSERT_NE(root, nullptr);
    // Android has no entry of its own in the asset, so it falls back to the default with its two
    // slots. The iPhone entry fills one slot and replaces the default rather than adding to it.
    const struct {
        RuntimePlatform platform;
        std::size_t count;
    } cases[] = {{RuntimePlatform::Desktop, 2}, {RuntimePlatform::Android, 2}, {RuntimePlatform::IPhone, 1}};
    for (const auto& c : cases) {
        // The asset is not loaded again between cases, so the choice has to be made on each call
        // of Configs() and not while loading.
        ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(c.platform);
        EXPECT_EQ(root->Configs().size(), c.count);
    }
    ScriptablePlatformServiceLocatorConfig::SetCurrentPlatform(RuntimePlatform::Desktop);
    auto configs = root->Configs();
    // Pointer equality: the slot and a direct Load must yield the same object, so a named asset is
    // shared and not read into a second copy.
    EXPECT_EQ(configs[0], database.Load<ScriptableServiceConfig>("data"));
    auto console = std::dynamic_pointer_cast<ScriptableConsoleLogManagerConfig>(configs[1]);
    ASSERT_NE(console, nullptr);
    EXPECT_FALSE(console->IsStackTraceEnabled());

    // Written after the database was created, so assets have to be looked up when asked for.
    // Without a default there is nothing to fall back on: the list is empty and one error is
    // logged.
    Write("bare", R"({"type": "ScriptablePlatformServiceLocatorConfig"})");
    engine::ConsoleCapture errors;
    EXPECT_TRUE(database.Load<ScriptableServiceLocatorConfig>("bare")->Configs().empty());
    EXPECT_EQ(errors.Count(engine::LogLevel::Error), 1u);
}

TEST_F(ConfigAssets, FaultyDataIsReportedAndSkipped) {
    Write("broken", "{ not json");
    // One fault per member, seven in all: wrong service for the slot, unknown asset, unreadable
    // asset, unknown type, a number, a name that is a path, and a misspelt slot. The count of
    // seven errors below depends on this list.
    Write("root", R"({
        "type": "ScriptableServiceLocatorConfigImpl",
        "_dataManager": {"type": "ScriptableConsoleLogManagerConfig"},
        "_logManager": "missing",
        "_adsManager": "broken",
        "_upgradeManager": {"type": "NoSuchConfig"},
        "_audioManager": 42,
        "_consoleManager": "../etc/passwd",
        "_datamanager": "data"
    })");
    engine::ConsoleCapture console;
    ConfigAssetDatabase database(folder);
    auto root = database.Load<ScriptableServiceLocatorConfig>("root");
    // A bad member costs only that member. The asset itself still loads, here with an empty list.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->Configs().empty());
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 7u);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "_datamanager is no slot"));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "_dataManager holds a configuration of Orvane.ILogManager"));
    // Each fault names the file it is in.
    for (const auto& line : console.Lines()) {
        const bool named = line.text.find((folder / "root.json").string()) != std::string::npos ||
                           line.text.find((folder / "broken.json").string()) != std::string::npos;
        EXPECT_TRUE(named) << line.text;
    }
    // An unknown name gives null instead of an exception. The call stands after the error count,
    // so whatever it logs does not disturb the seven.
    EXPECT_EQ(database.Load("nothing-here"), nullptr);
}

TEST_F(ConfigAssets, HostileFilesAreRefusedNamingTheFileAndField) {
    // 100,000 nested arrays, which could exhaust the stack of a recursive reader. The asset is
    // expected to be refused with an error, not to end the process.
    Write("deep", R"({"type": "ScriptableConsoleLogManagerConfig", "x": )" + std::string(100'000, '[') +
                      std::string(100'000, ']') + "}");
    Write("wrong", R"({"type": "ScriptableConsoleLogManagerConfig", "_isStackTraceEnabled": ")" +
                       std::string(1'000'000, 'x') + R"("})");
    engine::ConsoleCapture console;
    ConfigAssetDatabase database(folder);
    EXPECT_EQ(database.Load("deep"), nullptr);
    EXPECT_TRUE(
        console.Contains(engine::LogLevel::Error, (folder / "deep.json").string() + ": Config asset 'deep' nests"));
    // Unlike the deep file, this one loads: a value of the wrong kind is reported and the rest of
    // the asset stays usable.
    ASSERT_NE(database.Load("wrong"), nullptr);
    EXPECT_TRUE(console.Contains(
        engine::LogLevel::Error,
        (folder / "wrong.json").string() + ": Config value '_isStackTraceEnabled' has the wrong kind"));
    // Names, tags and members of a text are echoed short too.
    const std::string huge(1'000'000, 'n');
    Write("tagged", R"({"type": ")" + huge + R"("})");
    Write("slots",
          R"({"type": "ScriptableServiceLocatorConfigImpl", ")" + huge + R"(": 1, "_logManager": ")" + huge + R"("})");
    EXPECT_EQ(database.Load("tagged"), nullptr);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Config asset 'tagged' has the unknown type 'nnn"));
    ASSERT_NE(database.Load("slots"), nullptr);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Config member nnn"));
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Config asset name 'nnn"));
    // The inputs are a million characters long, so a line under 400 shows that quoted text is cut
    // before it is logged.
    for (const auto& line : console.Lines()) EXPECT_LT(line.text.size(), 400u);
}

// The data manager has a slot of its own in this configuration, so a listed provider of it counts
// as a duplicate even though the list holds just one. The store has no such slot and passes.
TEST_F(ConfigAssets, ValidateConfigsRefusesSlotServices) {
    std::string message;
    EXPECT_TRUE(ScriptableServiceLocatorConfigImpl::ValidateConfigs({Store()}, message));
    EXPECT_FALSE(ScriptableServiceLocatorConfigImpl::ValidateConfigs(
        {Store(), std::make_shared<ScriptableJsonDataManagerConfig>()}, message));
    EXPECT_EQ(message, "Duplicated type Orvane.IDataManager");
}

}  // namespace
