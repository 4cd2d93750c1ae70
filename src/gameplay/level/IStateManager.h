#pragma once

#include <string_view>

#include "core/observers/ObserverManager.h"
#include "gameplay/contracts/ILevelService.h"
#include "gameplay/level/CompleteReason.h"
#include "gameplay/level/FailureReason.h"
#include "gameplay/level/StateObserver.h"

namespace App {

// The end state of a level: completion, failure and revival. A service of the level locator; also
// the registry of StateObserver records.
class IStateManager : public virtual Orvane::IObserverManager<StateObserver> {
public:
    using ServiceInterface = IStateManager;
    static constexpr std::string_view ServiceName = "App.IStateManager";

    ~IStateManager() override = default;

    [[nodiscard]] virtual ILevelService::GameMode GameMode() const = 0;
    virtual void SetGameMode(ILevelService::GameMode value) = 0;
    virtual void ResetState() = 0;
    virtual void Complete(CompleteReason reason) = 0;
    virtual void Fail(FailureReason reason) = 0;
    virtual void Revive() = 0;
};

}  // namespace App
