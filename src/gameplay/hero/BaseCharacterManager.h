#pragma once

#include <memory>
#include <vector>

#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/hero/ICharacterManager.h"

namespace Orvane {
class IEntityManager;
}

namespace App {

// The operations every hero manager shares: the owned booster manager, the stats, and the hero
// actions that need a live hero (each answers false without one).
class BaseCharacterManager : public ICharacterManager {
public:
    explicit BaseCharacterManager(std::shared_ptr<Orvane::IEntityManager> entityManager);
    ~BaseCharacterManager() override;

    IBoosterManager& BoosterManager() final { return *_boosterManager; }
    [[nodiscard]] App::BombSkin BombSkin() const final { return _bombSkin; }
    void SetBombSkin(App::BombSkin value) final { _bombSkin = value; }
    // Damage: the Damage stack. Speed: 5 under a MegaSpeed curse, 1 under Slow, else the Skate
    // stack. Throws std::invalid_argument ("Invalid stats") for any other value.
    [[nodiscard]] int GetStats(CharacterStats stats) const final;
    bool EnableShield(float duration) final;
    bool EnableInvincible(float duration) final;
    bool Stun() final;
    bool Jump() final;
    // True whenever a hero exists, whether or not a bullet leaves.
    bool Fire() final;
    void ShowDialog(float duration, const std::vector<CharacterDialog>& items) final;

protected:
    // The subclass makes the booster manager once, in its constructor.
    void SetBoosterManager(std::unique_ptr<IBoosterManager> boosterManager) {
        _boosterManager = std::move(boosterManager);
    }
    [[nodiscard]] const std::shared_ptr<Orvane::IEntityManager>& EntityManager() const { return _entityManager; }

private:
    std::shared_ptr<Orvane::IEntityManager> _entityManager;
    std::unique_ptr<IBoosterManager> _boosterManager;
    App::BombSkin _bombSkin{};
};

}  // namespace App
