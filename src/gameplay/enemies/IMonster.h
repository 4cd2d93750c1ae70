#pragma once

#include <functional>

#include "core/common/MoveDirection.h"
#include "platform/core/Vector.h"

namespace App {

// What a behaviour strategy sees of an enemy tank. Valid while the tank's strategy processes it.
class IMonster {
public:
    virtual ~IMonster() = default;

    // Movement speed in world units per second.
    [[nodiscard]] virtual float Speed() const = 0;
    // Position in the level's layer. Setting it moves the tank and turns it toward the change.
    [[nodiscard]] virtual engine::Vector2 Position() const = 0;
    virtual void SetPosition(engine::Vector2 value) = 0;
    [[nodiscard]] virtual Orvane::MoveDirection Direction() const = 0;
    virtual void SetDirection(Orvane::MoveDirection value) = 0;
    [[nodiscard]] virtual bool IsAttacking() const = 0;
    // Fires; onComplete (may be empty) runs when the attack has ended.
    virtual void Attack(std::function<void()> onComplete) = 0;
    [[nodiscard]] virtual bool IsSpawningMonster() const = 0;
    // Plays the spawn animation; onComplete (may be empty) runs at its end if the tank still lives.
    virtual void SpawnMonster(std::function<void()> onComplete) = 0;
};

}  // namespace App
