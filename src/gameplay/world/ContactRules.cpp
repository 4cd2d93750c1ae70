/*
 * Decides what follows when two parties on the map touch. Rules hands out factories, each making a
 * handler for one pair of types, while Filter builds the collision bits from the Touching table.
 * The two go together: a new rule needs its pair in Touching as well, or the filters will not ask
 * for that contact. Damage to the hero goes through HandleCharacterDamaged, which takes hearts
 * and, when none are left, fails the level.
 */
#include "gameplay/world/ContactRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/hero/Character.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/level/IStateManager.h"
#include "gameplay/world/Block.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/House.h"
#include "gameplay/world/IBulletConfig.h"

namespace App {
namespace {

constexpr float kHitInvincibleSeconds = 3.0f;

// A bullet without a config does no damage, but the rest of the hit still runs.
int DamageOf(const Bullet& bullet) { return bullet.Config() == nullptr ? 0 : bullet.Config()->Damage(); }

template <class T1, class T2>
std::unique_ptr<TriggerEntity::IHandler> Make(void (*action)(T1&, T2&)) {
    return std::make_unique<TriggerEntity::Handler<T1, T2>>(action);
}

void BlockHit(Block& block, Bullet& bullet) {
    if (block.IsDestroyable()) {
        block.Kill();
    }
    // The bullet is spent even on a block that cannot be destroyed. Ending it later rather than
    // here lets it still reach a second block in the same physics step, as when it strikes where
    // two meet.
    bullet.ScheduleKill();
}

// Make takes the handler's types from the function's parameters, so thin wrappers like these tie
// the shared code to one bullet type each.
void BlockHitByHero(Block& block, CharacterBullet& bullet) { BlockHit(block, bullet); }
void BlockHitByEnemy(Block& block, MonsterBullet& bullet) { BlockHit(block, bullet); }

void MonsterHit(Monster& monster, CharacterBullet& bullet) {
    // Spent before the invincibility test, so an invincible monster still stops the shot.
    bullet.Kill();
    if (monster.Invincible()) {
        return;
    }
    monster.SetHealth(monster.Health() - DamageOf(bullet));
    // Health can go below zero: 3 hit for 2 leaves 1, and a second such hit leaves -1, which also
    // counts as dead.
    if (monster.Health() <= 0) {
        monster.Kill();
    }
}

void CharacterHit(Character& character, MonsterBullet& bullet) {
    bullet.Kill();
    ContactRules::HandleCharacterDamaged(character, DamageOf(bullet));
}

void BulletsMeet(CharacterBullet& mine, MonsterBullet& theirs) {
    mine.Kill();
    theirs.Kill();
}

void HouseHit(House& house, Bullet& bullet) {
    bullet.Kill();
    house.TakeDamage();
}

void HouseHitByEnemy(House& house, MonsterBullet& bullet) { HouseHit(house, bullet); }
void HouseHitByHero(House& house, CharacterBullet& bullet) { HouseHit(house, bullet); }

std::unique_ptr<TriggerEntity::IHandler> Row1() { return Make(&BlockHitByHero); }
std::unique_ptr<TriggerEntity::IHandler> Row2() { return Make(&MonsterHit); }
std::unique_ptr<TriggerEntity::IHandler> Row3() { return Make(&BlockHitByEnemy); }
std::unique_ptr<TriggerEntity::IHandler> Row4() { return Make(&CharacterHit); }
std::unique_ptr<TriggerEntity::IHandler> Row5() { return Make(&BulletsMeet); }
std::unique_ptr<TriggerEntity::IHandler> Row6() { return Make(&HouseHitByEnemy); }
std::unique_ptr<TriggerEntity::IHandler> Row7() { return Make(&HouseHitByHero); }

using Party = ContactRules::Party;

// Pairs that can come to something, in either order.
constexpr std::pair<Party, Party> Touching[] = {
    {Party::Block, Party::HeroBullet},        // row 1
    {Party::Enemy, Party::HeroBullet},        // row 2
    {Party::Block, Party::EnemyBullet},       // row 3
    {Party::Hero, Party::EnemyBullet},        // row 4
    {Party::HeroBullet, Party::EnemyBullet},  // row 5
    {Party::House, Party::EnemyBullet},       // row 6
    {Party::House, Party::HeroBullet},        // row 7
    {Party::Hero, Party::Booster},            // the booster block's pick-up
    {Party::Hero, Party::Block},              // solid: the hero is stopped
    {Party::Hero, Party::Wall},
    {Party::Hero, Party::House},
};

// Bit 0 is the default filter's category, which every party still touches.
constexpr std::uint16_t Bit(Party party) { return static_cast<std::uint16_t>(2u << static_cast<unsigned>(party)); }

}  // namespace

engine::ContactFilter2D ContactRules::Filter(Party party) {
    engine::ContactFilter2D filter;
    // One bit per party, starting at bit 1: a party numbered 0 gets 2, and one numbered 3 gets 16.
    filter.category = Bit(party);
    filter.mask = engine::ContactFilter2D{}.category;
    for (const auto& [a, b] : Touching) {
        // Testing both ends lets one table entry serve both parties. HeroBullet, for example,
        // collects Block, Enemy, EnemyBullet and House, and each of those collects HeroBullet in
        // its own filter.
        if (a == party) filter.mask |= Bit(b);
        if (b == party) filter.mask |= Bit(a);
    }
    return filter;
}

const std::vector<TriggerEntity::Rule>& ContactRules::Rules() {
    static const std::vector<TriggerEntity::Rule> rules{&Row1, &Row2, &Row3, &Row4, &Row5, &Row6, &Row7};
    return rules;
}

void ContactRules::HandleCharacterDamaged(Character& character, int damage) {
    // Any one of these absorbs the whole hit: no heart is taken and no new invincibility starts.
    if (character.IsInvincible() || character.IsStunning() || character.IsShieldActive()) {
        return;
    }
    ICharacterManager* manager = character.CharacterManager();
    if (manager == nullptr) {
        return;
    }
    IBoosterManager& boosters = manager->BoosterManager();
    // Subtracts in long long so that extreme values do not overflow an int, then clamps: 1 heart
    // and 3 damage give -2, stored as 0.
    const long long left = static_cast<long long>(boosters.GetStackableBooster(BoosterType::Heart)) - damage;
    const int hearts = static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
    boosters.SetStackableBooster(BoosterType::Heart, hearts);
    // With 3 hearts and 1 damage, 2 are left, so the hero gets a spell of invincibility and the
    // level goes on.
    if (hearts >= 1) {
        manager->EnableInvincible(kHitInvincibleSeconds);
        return;
    }
    std::shared_ptr<IStateManager> state;
    Orvane::ServiceLocatorExtensions::TryResolve(character.ServiceLocator(), state);
    if (state == nullptr) {
        return;
    }
    // In Story mode the hero is not killed here; the level just fails. In other modes Kill comes
    // first, and the state manager was resolved beforehand, so Fail does not need the killed
    // hero's service locator.
    if (state->GameMode() != ILevelService::GameMode::Story) {
        character.Kill();
    }
    state->Fail(FailureReason::Killed);
}

}  // namespace App
