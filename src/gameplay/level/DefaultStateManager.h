#pragma once

#include <memory>
#include <optional>

#include "core/observers/ObserverHandle.h"
#include "core/observers/ObserverManager.h"
#include "gameplay/level/IStateManager.h"
#include "gameplay/level/StateObserver.h"

namespace Orvane {
class IEntityManager;
}

namespace App {

class ICharacterManager;

// The end state of a level run: the first completion or failure goes through and is announced;
// later ones are ignored until a revive or a reset. The hero entity's removal fails the run.
//
// Mending: a completion asked for while the run has failed (the last enemy removed during the
// failure delay) is kept and goes through as soon as the run is revived, so that level can still
// be won; a reset forgets it.
class DefaultStateManager final : public IStateManager, public Orvane::ObserverManager<StateObserver> {
public:
    // Both managers must outlive this one; its registration on the entity manager lasts as long
    // as it does.
    DefaultStateManager(std::shared_ptr<ICharacterManager> characterManager,
                        std::shared_ptr<Orvane::IEntityManager> entityManager);
    ~DefaultStateManager() override;

    [[nodiscard]] ILevelService::GameMode GameMode() const override { return _gameMode; }
    void SetGameMode(ILevelService::GameMode value) override { _gameMode = value; }
    void ResetState() override;
    void Complete(CompleteReason reason) override;
    // Pops the hero (after the run is marked ended, so its removal changes nothing), then
    // raises Failed.
    void Fail(FailureReason reason) override;
    // After an end: shields the hero for 3 s, rebuilds a missing base, removes the bullets in
    // flight, then lets a completion kept from the failure through.
    void Revive() override;

    // The run has completed or failed.
    [[nodiscard]] bool IsEnded() const { return _isEnded; }

private:
    std::shared_ptr<ICharacterManager> _characterManager;
    std::shared_ptr<Orvane::IEntityManager> _entityManager;
    bool _isEnded = false;
    bool _isFailed = false;
    std::optional<CompleteReason> _pendingComplete;
    Orvane::ObserverHandlePtr _handle;
    ILevelService::GameMode _gameMode{};
};

}  // namespace App
