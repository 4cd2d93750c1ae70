#pragma once

#include <vector>

#include "gameplay/world/TriggerEntity.h"
#include "platform/physics/PhysicsTypes2D.h"

namespace App {

class Character;

// The game's combat: the seven pair handlers every contact dispatcher carries, in this order:
//   1 Block x CharacterBullet    a destroyable block breaks; the bullet goes on the next step
//   2 Monster x CharacterBullet  the bullet goes; an enemy that is not invincible loses the
//                                bullet's damage and dies at 0
//   3 Block x MonsterBullet      as 1
//   4 Character x MonsterBullet  the bullet goes; the hero is damaged (HandleCharacterDamaged)
//   5 CharacterBullet x MonsterBullet  both go
//   6 House x MonsterBullet      the bullet goes; the base is destroyed and the level fails
//   7 House x CharacterBullet    as 6
// A bullet that hits a block stays alive to the end of the physics step, so it breaks every
// block it touches at once and can still hit something else in that step.
struct ContactRules {
    // The rule table, for the TriggerEntity of every template.
    [[nodiscard]] static const std::vector<TriggerEntity::Rule>& Rules();

    // What a collider is to the rules. Each party touches only the parties of a rule row it is
    // in, plus what stops the solid hero (blocks, walls and water, the base) and the booster it
    // picks up; every other pair (an enemy's trigger along a wall, two bullets of one side) would
    // be tested by the physics every step for a contact nobody acts on, so it is filtered out.
    // Colliders without a party keep the default filter and still touch every party.
    enum class Party { Hero, Enemy, HeroBullet, EnemyBullet, Block, House, Booster, Wall };
    [[nodiscard]] static engine::ContactFilter2D Filter(Party party);

    // A hit of damage on the hero. Nothing while it is invincible, stunned or shielded;
    // otherwise the Heart stack drops (never below 0): with hearts left the hero is invincible
    // for 3 s, without any the level fails with Killed (the hero entity is killed first outside
    // the story mode).
    static void HandleCharacterDamaged(Character& character, int damage);
};

}  // namespace App
