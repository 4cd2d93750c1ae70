#pragma once

#include <string_view>
#include <vector>

#include "gameplay/contracts/BombSkin.h"
#include "gameplay/contracts/CharacterDialog.h"
#include "gameplay/contracts/CharacterSkin.h"
#include "gameplay/hero/CharacterStats.h"
#include "platform/core/Vector.h"

namespace App {

class BaseCharacter;
class IBoosterManager;

// The hero manager of a level: the live hero tank, its mirrored flags and its booster stacks.
// A service of the level locator.
class ICharacterManager {
public:
    using ServiceInterface = ICharacterManager;
    static constexpr std::string_view ServiceName = "App.ICharacterManager";

    virtual ~ICharacterManager() = default;

    // The level's booster stacks; lives as long as the manager.
    [[nodiscard]] virtual IBoosterManager& BoosterManager() = 0;
    [[nodiscard]] virtual CharacterSkin Skin() const = 0;
    virtual void SetSkin(CharacterSkin value) = 0;
    // Stored only; nothing in a level reads it.
    [[nodiscard]] virtual App::BombSkin BombSkin() const = 0;
    virtual void SetBombSkin(App::BombSkin value) = 0;
    [[nodiscard]] virtual bool IsShieldActive() const = 0;
    virtual void SetIsShieldActive(bool value) = 0;
    // Invincibility after a hit.
    [[nodiscard]] virtual bool IsInvincible() const = 0;
    virtual void SetIsInvincible(bool value) = 0;
    // Shown while a skull curse runs.
    [[nodiscard]] virtual bool IsGhosting() const = 0;
    virtual void SetIsGhosting(bool value) = 0;
    // Read from the live hero, not mirrored.
    [[nodiscard]] virtual bool IsStunning() const = 0;
    // The hero moved in the last hero-control step.
    [[nodiscard]] virtual bool IsMoving() const = 0;
    virtual void SetIsMoving(bool value) = 0;
    // The hero's position in the level's render layer.
    [[nodiscard]] virtual engine::Vector2 Position() const = 0;
    virtual void SetPosition(engine::Vector2 value) = 0;
    // The requested direction; zero when idle.
    [[nodiscard]] virtual engine::Vector2 Direction() const = 0;
    virtual void SetDirection(engine::Vector2 value) = 0;
    // The live hero, or nullptr. Valid until the hero is popped or killed.
    [[nodiscard]] virtual BaseCharacter* Character() const = 0;
    // Creates a new hero and makes it the live one.
    virtual void Push() = 0;
    // Destroys the live hero.
    virtual void Pop() = 0;
    [[nodiscard]] virtual int GetStats(CharacterStats stats) const = 0;
    // Shield for duration seconds.
    virtual bool EnableShield(float duration) = 0;
    // Invincibility for duration seconds.
    virtual bool EnableInvincible(float duration) = 0;
    // Stuns the hero for 1 s.
    virtual bool Stun() = 0;
    // Has no effect on the hero.
    virtual bool Jump() = 0;
    // Fires one bullet if allowed.
    virtual bool Fire() = 0;
    // A speech bubble over the hero showing items one after another over duration seconds.
    virtual void ShowDialog(float duration, const std::vector<CharacterDialog>& items) = 0;
};

}  // namespace App
