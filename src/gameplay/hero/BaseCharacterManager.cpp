/*
 * Answers stat queries from the booster manager and passes hero actions on to the tank that
 * Character() returns at the moment of the call. The pointer is fetched anew for each action and
 * not stored here, so a replaced hero is not reached. Stats need no hero, but the subclass must
 * have handed over the booster manager first.
 */
#include "gameplay/hero/BaseCharacterManager.h"

#include <stdexcept>

#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/hero/BaseCharacter.h"
#include "kit/entity/IEntityManager.h"

namespace App {

BaseCharacterManager::BaseCharacterManager(std::shared_ptr<Orvane::IEntityManager> entityManager)
    : _entityManager(std::move(entityManager)) {}

BaseCharacterManager::~BaseCharacterManager() = default;

int BaseCharacterManager::GetStats(CharacterStats stats) const {
    switch (stats) {
        case CharacterStats::Damage:
            return _boosterManager->GetStackableBooster(BoosterType::Damage);
        case CharacterStats::Speed: {
            // An empty optional equals neither curse, so without one the Skate stack is the
            // answer. With a stack of 3, MegaSpeed gives 5 and Slow gives 1, and once the curse
            // ends 3 is returned again.
            const std::optional<BoosterType> curse = _boosterManager->SkullBooster();
            if (curse == BoosterType::MegaSpeed) {
                return 5;
            }
            if (curse == BoosterType::Slow) {
                return 1;
            }
            return _boosterManager->GetStackableBooster(BoosterType::Skate);
        }
    }
    throw std::invalid_argument("Invalid stats");
}

bool BaseCharacterManager::EnableShield(float duration) {
    BaseCharacter* hero = Character();
    if (hero == nullptr) {
        return false;
    }
    hero->EnableShield(duration);
    return true;
}

bool BaseCharacterManager::EnableInvincible(float duration) {
    BaseCharacter* hero = Character();
    if (hero == nullptr) {
        return false;
    }
    hero->EnableInvincible(duration);
    return true;
}

bool BaseCharacterManager::Stun() {
    BaseCharacter* hero = Character();
    if (hero == nullptr) {
        return false;
    }
    hero->Stun();
    return true;
}

bool BaseCharacterManager::Jump() {
    BaseCharacter* hero = Character();
    if (hero == nullptr) {
        return false;
    }
    hero->Jump();
    return true;
}

bool BaseCharacterManager::Fire() {
    BaseCharacter* hero = Character();
    if (hero == nullptr) {
        return false;
    }
    hero->Fire();
    return true;
}

void BaseCharacterManager::ShowDialog(float duration, const std::vector<CharacterDialog>& items) {
    // Without a hero the dialog is dropped, and the caller gets no sign of it.
    if (BaseCharacter* hero = Character()) {
        hero->ShowDialog(duration, items);
    }
}

}  // namespace App
