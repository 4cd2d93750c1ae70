/*
 * Decides when a run ends and tells the observers once per end. Two flags carry the state: one
 * says the run is over, the other that it ended by failing, and a completion asked for after a
 * failure waits in an optional. Requests come from callers or from the entity manager, whose
 * removal event for the hero is turned into a failure. Revive reopens the run and replays the
 * waiting completion as its last act.
 */
#include "gameplay/level/DefaultStateManager.h"

#include "core/common/DynamicTypeTest.h"
#include "gameplay/hero/Character.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/House.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/IEntityManager.h"
#include "platform/scene/Transform.h"

namespace App {
namespace {

constexpr float kReviveShieldSeconds = 3.0f;

}  // namespace

DefaultStateManager::DefaultStateManager(std::shared_ptr<ICharacterManager> characterManager,
                                         std::shared_ptr<Orvane::IEntityManager> entityManager)
    : _characterManager(std::move(characterManager)), _entityManager(std::move(entityManager)) {
    if (_entityManager != nullptr) {
        Orvane::EntityManagerObserver observer;
        observer.OnEntityRemoved = [this](Orvane::IEntity& entity) {
            if (Orvane::IsInstanceOf<Character>(entity)) {
                Fail(FailureReason::Killed);
            }
        };
        _handle = _entityManager->AddObserver(std::move(observer));
    }
}

DefaultStateManager::~DefaultStateManager() = default;

void DefaultStateManager::ResetState() {
    _isEnded = false;
    _isFailed = false;
    _pendingComplete.reset();
}

void DefaultStateManager::Complete(CompleteReason reason) {
    if (_isEnded) {
        // Only the first completion after a failure is kept. After a successful end the request is
        // dropped, as nothing is left to win.
        if (_isFailed && !_pendingComplete) {
            _pendingComplete = reason;
        }
        return;
    }
    _isEnded = true;
    DispatchEvent([reason](const StateObserver& observer) {
        if (observer.Completed) {
            observer.Completed(reason);
        }
    });
}

void DefaultStateManager::Fail(FailureReason reason) {
    if (_isEnded) {
        return;
    }
    // Both flags are set before the hero is popped and the observers called, so a nested Fail
    // returns at once and a nested Complete is kept for a revival.
    _isEnded = true;
    _isFailed = true;
    if (_characterManager != nullptr) {
        _characterManager->Pop();
    }
    DispatchEvent([reason](const StateObserver& observer) {
        if (observer.Failed) {
            observer.Failed(reason);
        }
    });
}

void DefaultStateManager::Revive() {
    if (!_isEnded) {
        return;
    }
    // Cleared first, or the kept completion passed to Complete below would be taken for a late one
    // and stored or dropped.
    _isEnded = false;
    _isFailed = false;
    if (_characterManager != nullptr) {
        _characterManager->EnableShield(kReviveShieldSeconds);
    }
    if (_entityManager != nullptr) {
        bool baseAlive = false;
        for (House* house : _entityManager->FindEntities<House>()) {
            // One living house is enough; a new one is built only when none is alive.
            baseAlive = baseAlive || house->IsAlive();
        }
        if (!baseAlive) {
            Orvane::EntityManagerExtensions::CreateEntity<House>(*_entityManager, [](House& house) {
                house.GetTransform().SetLocalPosition({12.5f, 1.5f, 0.125f});
            });
        }
        const auto& bullets = _entityManager->FindEntities<Bullet>();
        // Killing outside a step removes from the live list at once: walk from the end.
        for (std::size_t i = bullets.size(); i > 0; --i) {
            // The index is tested again because a kill can shorten the list by more than the one
            // bullet.
            if (i - 1 < bullets.size() && bullets[i - 1]->IsAlive()) {
                bullets[i - 1]->Kill();
            }
        }
    }
    if (std::optional<CompleteReason> pending = _pendingComplete) {
        // Emptied before the call, so the same completion cannot go through again at a later
        // revival.
        _pendingComplete.reset();
        Complete(*pending);
    }
}

}  // namespace App
