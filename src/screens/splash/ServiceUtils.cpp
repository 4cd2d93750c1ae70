/*
 * Prepares what start-up needs before a scene can open. One half registers config types and dialog
 * templates, the other builds the services in a fixed order and ties ad removal to the store's
 * balance. The only state kept here is the store registration, which outlives the coroutine that
 * makes it.
 */
#include "screens/splash/ServiceUtils.h"

#include <memory>

#include "core/config/CoreConfigTypes.h"
#include "core/data/IDataManager.h"
#include "core/observers/ObserverHandle.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "core/services/ServiceStartup.h"
#include "economy/EconomyConfigTypes.h"
#include "economy/IInventoryManager.h"
#include "economy/IStoreItem.h"
#include "economy/IStoreManager.h"
#include "economy/StoreObservers.h"
#include "gameplay/config/GameplayConfigLoader.h"
#include "meta/MetaServices.h"
#include "monetization/MonetizationConfigTypes.h"
#include "monetization/ads/contracts/IAdsManager.h"
#include "presentation/PresentationConfigTypes.h"
#include "presentation/audio/AudioConfigTypes.h"
#include "screens/dialogs/common/CommonDialogs.h"
#include "screens/pvp/LevelPvpCompletedDialog.h"
#include "screens/pvp/LevelPvpFailedDialog.h"
#include "screens/dialogs/level/LevelDialogTemplates.h"
#include "screens/shop/ShopDialog.h"

namespace App {
namespace {

// Both the watcher and the direct check in Initialize compare with this id, so it has to match the
// store item's id exactly.
constexpr const char* RemoveAdsId = "remove_ads";

// The no-ads watcher stays registered for the rest of the process (it holds its store weakly,
// so a later start replacing it disposes the old registration safely).
Orvane::ObserverHandlePtr& NoAdsWatcher() {
    static Orvane::ObserverHandlePtr handle;
    return handle;
}

}  // namespace

void ServiceUtils::RegisterConfigTypes(const std::filesystem::path& assetDir) {
    Orvane::Internal::RegisterCoreConfigTypes();
    Orvane::Internal::RegisterMonetizationConfigTypes();
    Orvane::RegisterEconomyConfigTypes(assetDir);
    Orvane::RegisterAudioConfigTypes(assetDir);
    Orvane::RegisterPresentationConfigTypes(assetDir);
    GameplayConfigLoader::RegisterTypes();
    CommonDialogs::RegisterTemplates();
    LevelPvpCompletedDialog::RegisterTemplate(assetDir);
    LevelPvpFailedDialog::RegisterTemplate(assetDir);
    RegisterLevelDialogTemplates(assetDir);
    ShopDialog::RegisterTemplate();
}

engine::Task<> ServiceUtils::Initialize(Orvane::IServiceLocator& locator, const Orvane::IServiceLocatorConfig& config,
                                        std::filesystem::path metaConfigFolder) {
    namespace Ext = Orvane::ServiceLocatorExtensions;
    // Has to finish first: the lookups below and MetaServices work on the locator it fills.
    co_await Orvane::ServiceLocatorExtensions::ProvideWith(locator, config);
    auto adsManager = Ext::Resolve<Orvane::IAdsManager>(locator);
    auto dataManager = Ext::Resolve<Orvane::IDataManager>(locator);
    auto inventoryManager = Ext::Resolve<Orvane::IInventoryManager>(locator);
    auto storeManager = Ext::Resolve<Orvane::IStoreManager>(locator);
    co_await MetaServices::CreateAndRegister(locator, std::move(metaConfigFolder));

    Orvane::StoreManagerObserver watcher;
    watcher.OnItemBalanceChanged = [adsManager](Orvane::IStoreItem& item, std::int32_t balance, std::int32_t) {
        // Reacts to a positive balance only. A change to 1 disables ads, while a change back to 0
        // does nothing, so ads are not switched on again here.
        if (item.Id() == RemoveAdsId && balance > 0 && adsManager) adsManager->DisableAds();
    };
    // Stored in the static because a local handle would be disposed when this coroutine ends, and
    // the watcher with it.
    NoAdsWatcher() = storeManager->AddObserver(std::move(watcher));
    // The watcher hears only changes, so a balance that was already positive before it was added
    // needs this direct check.
    if (storeManager->GetBalance(RemoveAdsId) > 0 && adsManager) adsManager->DisableAds();
}

}  // namespace App
