#pragma once

#include <memory>

#include "core/log/ILogManager.h"
#include "core/observers/ObserverManager.h"
#include "core/services/IServiceLocator.h"
#include "core/services/InjectTable.h"
#include "monetization/ads/contracts/IAd.h"
#include "monetization/ads/contracts/IAdsBridge.h"

namespace Orvane::Internal {

// A full-screen ad over one SDK bridge. Make it with std::make_shared: a load that ends after the
// ad is gone touches nothing.
class BaseFullScreenAd final : public IFullScreenAd,
                               public ObserverManager<AdObserver>,
                               public std::enable_shared_from_this<BaseFullScreenAd> {
public:
    // Fills the log manager from serviceLocator (empty tag).
    BaseFullScreenAd(IServiceLocator& serviceLocator, std::shared_ptr<IFullScreenAdBridge> bridge);

    using ObserverManager<AdObserver>::AddObserver;

    // (NotInitialized, "No ads") before Initialize, (NotLoaded, "No ads") with no ad ready, else the
    // bridge's answer; every answer is logged as "result={0} message={1}".
    engine::Task<AdShowResult> Show() override;
    [[nodiscard]] bool IsLoaded() const override { return _bridge->IsLoaded(); }
    void Initialize() override;
    // False before Initialize (no log, no event); otherwise one load of the bridge: OnLoaded, or a
    // "message=" log line and OnFailedToLoad.
    engine::Task<bool> Load() override;
    void Dispose() override { _bridge->Dispose(); }

    static void DeclareInjections(InjectTable<BaseFullScreenAd>& table) {
        table.Field(&BaseFullScreenAd::_logManager, "");
    }

private:
    static engine::Task<bool> LoadFrom(std::weak_ptr<BaseFullScreenAd> self,
                                       std::shared_ptr<IFullScreenAdBridge> bridge,
                                       std::shared_ptr<ILogManager> logManager);
    static engine::Task<AdShowResult> ShowFrom(std::shared_ptr<IFullScreenAdBridge> bridge,
                                               std::shared_ptr<ILogManager> logManager);
    static void LogShow(ILogManager* logManager, const AdShowResult& result);

    std::shared_ptr<ILogManager> _logManager;
    std::shared_ptr<IFullScreenAdBridge> _bridge;
    bool _initialized = false;
};

}  // namespace Orvane::Internal
