/*
 * Builds the game's persistent services, loads their records together and then publishes them in
 * the locator. The skin table is read first, so it is in place before any service exists.
 * Registration waits for the joint initialisation, so nobody can resolve one of these services
 * from the locator half loaded.
 */
#include "meta/MetaServices.h"

#include <memory>
#include <vector>

#include "core/data/IDataManager.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "economy/IInventoryManager.h"
#include "meta/DefaultBombSkinManager.h"
#include "meta/DefaultHeroSkinManager.h"
#include "meta/DefaultLevelService.h"
#include "meta/DefaultShopBoosterManager.h"

namespace App {
namespace {

// Turns a Task<bool> into a Task<> so that it fits the list of steps; a failure still passes
// through the co_await.
engine::Task<> Discard(engine::Task<bool> task) { co_await task; }

}  // namespace

engine::Task<> MetaServices::CreateAndRegister(Orvane::IServiceLocator& locator,
                                               std::filesystem::path metaConfigFolder) {
    namespace Ext = Orvane::ServiceLocatorExtensions;
    if (!metaConfigFolder.empty()) {
        // The result is ignored: a faulty table is logged and does not stop start-up.
        SkinHelper::LoadSkinConfigs(metaConfigFolder / "hero_skins.json");
    }
    auto dataManager = Ext::Resolve<Orvane::IDataManager>(locator);
    auto inventoryManager = Ext::Resolve<Orvane::IInventoryManager>(locator);

    auto levelService = std::make_shared<DefaultLevelService>(dataManager);
    auto heroSkins = std::make_shared<DefaultHeroSkinManager>(dataManager, inventoryManager);
    auto bombSkins = std::make_shared<DefaultBombSkinManager>(dataManager, inventoryManager);
    auto shopBoosters = std::make_shared<DefaultShopBoosterManager>(dataManager);

    // The shared pointers above live in this coroutine's frame and keep the services alive while
    // their steps run.
    std::vector<engine::Task<>> steps;
    steps.push_back(Discard(levelService->Initialize()));
    steps.push_back(Discard(heroSkins->Initialize()));
    steps.push_back(bombSkins->Initialize());
    steps.push_back(shopBoosters->Initialize());
    co_await engine::WhenAll(std::move(steps));

    Ext::Provide(locator, levelService);
    Ext::Provide(locator, heroSkins);
    Ext::Provide(locator, bombSkins);
    Ext::Provide(locator, shopBoosters);
}

}  // namespace App
