/*
 * Runs the game's start-up on the shipped assets and on two damaged asset folders, and checks
 * which services come up, what survives a second start, and how a fault is reported. Each start
 * gets its own locator and a console capture made before it, so the log lines checked belong to
 * that start. The damaged folders live under the system's temp path, and tests using them register
 * the configuration types for the shipped folder again before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "core/config/ConfigAssetDatabase.h"
#include "core/data/IDataManager.h"
#include "core/device/IPlatformManager.h"
#include "core/log/ILogManager.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorConfig.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "economy/IInventoryManager.h"
#include "economy/IStoreManager.h"
#include "economy/IUpgradeManager.h"
#include "economy/StoreManagerExtensions.h"
#include "economy/console/IConsoleManager.h"
#include "economy/progress/ILevelManager.h"
#include "game/GameBoot.h"
#include "game/GameStartup.h"
#include "gameplay/contracts/IBombSkinManager.h"
#include "gameplay/contracts/IHeroSkinManager.h"
#include "gameplay/contracts/ILevelService.h"
#include "gameplay/contracts/IShopBoosterManager.h"
#include "monetization/IAnalyticsManager.h"
#include "monetization/IConsentManager.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "monetization/remote/IRemoteConfigManager.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "presentation/audio/IAudioManager.h"
#include "presentation/canvas/ICanvasManager.h"
#include "presentation/canvas/IPopUpManager.h"
#include "presentation/dialogs/IDialogManager.h"
#include "presentation/scenes/ISceneManager.h"
#include "support/ProcessState.h"
#include "support/TempDataFolderEnvironment.h"

namespace {

namespace Ext = Orvane::ServiceLocatorExtensions;

// The initializer runs before main, so the environment is registered by the time the tests are
// run. GoogleTest owns the object from then on; deleting it here would free it twice.
const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::TempDataFolderEnvironment("game-tests-data"));

const std::filesystem::path AssetDir = TANKS_ASSET_DIR;

template <class T>
void ExpectOne(Orvane::IServiceLocator& locator) {
    // An EXPECT lets the remaining services be checked after one is missing, so a single run names
    // them all.
    EXPECT_NE(Ext::Resolve<T>(locator), nullptr) << T::ServiceName;
}

// Every service a start-up of the shipped configuration registers, by the interface it provides.
template <class... T>
void ExpectRegistered(Orvane::IServiceLocator& locator) {
    (ExpectOne<T>(locator), ...);
}

// This list has 21 interfaces, four more than the 17 names in the services configuration: the App
// ones are not configuration entries, yet a start-up has to provide them too.
void ExpectAllServices(Orvane::IServiceLocator& locator) {
    ExpectRegistered<Orvane::IAdsManager, Orvane::IDataManager, Orvane::ILogManager, Orvane::IAudioManager,
                     Orvane::IPlatformManager, Orvane::IConsentManager, Orvane::IAnalyticsManager,
                     Orvane::IStoreManager, Orvane::IInventoryManager, Orvane::IUpgradeManager, Orvane::ILevelManager,
                     Orvane::IConsoleManager, Orvane::IRemoteConfigManager, Orvane::ICanvasManager,
                     Orvane::IDialogManager, Orvane::IPopUpManager, Orvane::ISceneManager, App::ILevelService,
                     App::IHeroSkinManager, App::IBombSkinManager, App::IShopBoosterManager>(locator);
}

using GameStartup = testsupport::ProcessTest;

TEST_F(GameStartup, ShippedConfigurationNamesEveryServiceOfTheGame) {
    // The database is used here without a start-up, so the configuration types have to be
    // registered by hand before the load.
    App::GameStartup::RegisterConfigTypes(AssetDir);
    engine::ConsoleCapture console;
    Orvane::ConfigAssetDatabase database(AssetDir / "config");
    auto config = database.Load<Orvane::ScriptableServiceLocatorConfig>("services");
    ASSERT_NE(config, nullptr);
    std::vector<std::string> services;
    for (const auto& entry : config->Configs()) {
        ASSERT_NE(entry, nullptr);
        services.push_back(entry->Service().ServiceName());
    }
    // Sorting makes the comparison independent of the order of the entries, while a duplicate or
    // an extra entry still fails it. The order is by byte, which puts ISceneManager ahead of the
    // names that begin with Orvane.
    std::sort(services.begin(), services.end());
    EXPECT_EQ(services,
              (std::vector<std::string>{
                  "ISceneManager", "Orvane.IAdsManager", "Orvane.IAnalyticsManager", "Orvane.IAudioManager",
                  "Orvane.ICanvasManager", "Orvane.IConsentManager", "Orvane.IConsoleManager", "Orvane.IDataManager",
                  "Orvane.IDialogManager", "Orvane.IInventoryManager", "Orvane.ILevelManager", "Orvane.ILogManager",
                  "Orvane.IPlatformManager", "Orvane.IPopUpManager", "Orvane.IRemoteConfigManager",
                  "Orvane.IStoreManager", "Orvane.IUpgradeManager"}));
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 0u);
}

TEST_F(GameStartup, StartsEveryServiceAndASecondStartReadsBackWhatTheFirstSaved) {
    {
        // The first start has a block of its own: its locator and capture end at the closing
        // brace, so the values read after the second start have to outlive the locator that took
        // them.
        engine::ConsoleCapture console;
        Orvane::ServiceLocator locator;
        std::string error;
        ASSERT_TRUE(App::GameStartup::Run(locator, AssetDir, &error)) << error;
        ExpectAllServices(locator);
        // Lines are checked one by one so that a failure prints the text of the error, not just a
        // count.
        for (const auto& line : console.Lines()) {
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        }
        EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "Initialize Orvane.StoreManager: "));
        EXPECT_TRUE(console.Contains(engine::LogLevel::Info, "Initialize all services: "));

        // Four changes through four different services, each matched by a read after the second
        // start. No save is asked for here, so the test also holds the services to storing their
        // changes unprompted.
        Orvane::StoreManagerExtensions::SetBalance(*Ext::Resolve<Orvane::IStoreManager>(locator), "gold", 1234);
        Ext::Resolve<App::ILevelService>(locator)->SetMaxLevel(3);
        Ext::Resolve<App::IShopBoosterManager>(locator)->BuyBooster(App::BoosterType::Shield, 2);
        Ext::Resolve<Orvane::IAudioManager>(locator)->SetIsMusicEnabled(false);
    }
    engine::ConsoleCapture console;
    Orvane::ServiceLocator locator;
    std::string error;
    ASSERT_TRUE(App::GameStartup::Run(locator, AssetDir, &error)) << error;
    ExpectAllServices(locator);
    EXPECT_EQ(console.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(Ext::Resolve<Orvane::IStoreManager>(locator)->GetBalance("gold"), 1234);
    EXPECT_EQ(Ext::Resolve<App::ILevelService>(locator)->MaxLevel(), 3);
    EXPECT_EQ(Ext::Resolve<App::IShopBoosterManager>(locator)->CountBooster(App::BoosterType::Shield), 2);
    EXPECT_FALSE(Ext::Resolve<Orvane::IAudioManager>(locator)->IsMusicEnabled());
}

TEST_F(GameStartup, AServiceMissingThroughAConfigurationFaultSaysWhy) {
    // The process id keeps test processes that run at the same time apart. Removing the folder
    // first clears what an interrupted run with the same id may have left, which would otherwise
    // make the copy fail on existing files.
    const auto folder = std::filesystem::temp_directory_path() / ("game-tests-wrong-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // A full copy leaves one replaced file as the sole difference from the shipped assets, so the
    // failure can be put down to that file, and the shipped folder is not touched.
    std::filesystem::copy(AssetDir, folder, std::filesystem::copy_options::recursive);
    // The data store's slot holds a configuration of another service.
    std::ofstream(folder / "config" / "json_data_manager.json") << R"({"type": "ScriptableConsoleLogManagerConfig"})";
    engine::ConsoleCapture console;
    Orvane::ServiceLocator locator;
    std::string error;
    EXPECT_FALSE(App::GameStartup::Run(locator, folder, &error));
    // The services that need the data store are not built, and the failure says why.
    EXPECT_NE(error.find("Failed to initialize service: "), std::string::npos) << error;
    // The store is not the service whose file was changed. Its name has to appear because it
    // depends on the data store, and the next check ties that to the slot and the file at fault.
    EXPECT_NE(error.find("Orvane.IStoreManager"), std::string::npos) << error;
    EXPECT_NE(error.find("services_default.json: Config slot _dataManager holds a configuration of Orvane.ILogManager"),
              std::string::npos)
        << error;
    std::filesystem::remove_all(folder);
    // Registration takes an asset folder, and the one used by this test has just been deleted.
    // Registering again with the shipped folder keeps later tests in this process off a path that
    // no longer exists.
    App::GameStartup::RegisterConfigTypes(AssetDir);
}

TEST_F(GameStartup, AMissingConfigurationFailsWithItsName) {
    const auto folder = std::filesystem::temp_directory_path() / ("game-tests-empty-" + std::to_string(::getpid()));
    // The config folder exists but is empty, so the fault met is the missing configuration, not a
    // missing folder.
    std::filesystem::create_directories(folder / "config");
    engine::ConsoleCapture console;
    Orvane::ServiceLocator locator;
    std::string error;
    EXPECT_FALSE(App::GameStartup::Run(locator, folder, &error));
    // The quotes are part of the search: the message must give the configuration's name, and a
    // sentence that merely mentions services does not pass.
    EXPECT_NE(error.find("'services'"), std::string::npos) << error;
    // The game's boot stops at the same fault, before any gameplay configuration or template.
    try {
        (void)App::GameBoot::Boot(locator, folder);
        // Reached when Boot returns normally. Boot takes no error string and reports by throwing;
        // an exception not derived from std::runtime_error would pass the handler below and fail
        // the test as uncaught.
        ADD_FAILURE() << "the boot went on past a failed start-up";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'services'"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(folder);
    App::GameStartup::RegisterConfigTypes(AssetDir);
}

}  // namespace
