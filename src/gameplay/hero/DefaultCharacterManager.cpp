/*
 * Keeps a stack of hero tanks and a copy of the top one's state, so that position, direction, skin
 * and flags outlive a tank. Setters write to the live hero, if there is one, and to the copy.
 * Getters first drop dead tanks from the top, then refresh position and direction if the transform
 * has changed. Skin and flags are not read back from the hero. Push and Pop bring the copy up to
 * date before a tank goes and apply it to the one that takes over.
 */
#include "gameplay/hero/DefaultCharacterManager.h"

#include "gameplay/boosters/DefaultBoosterManager.h"
#include "gameplay/hero/Character.h"
#include "kit/entity/EntityExtensions.h"
#include "kit/entity/IEntityManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace App {

DefaultCharacterManager::DefaultCharacterManager(std::shared_ptr<IConfigManager> configManager,
                                                 std::shared_ptr<Orvane::IEntityManager> entityManager,
                                                 std::shared_ptr<IMapManager> /*mapManager*/,
                                                 std::shared_ptr<Orvane::IRandomManager> randomManager,
                                                 std::shared_ptr<Orvane::IScheduleManager> scheduleManager,
                                                 engine::Transform* container)
    : BaseCharacterManager(entityManager), _container(container) {
    // The base received its own copy of entityManager because it is needed again here, while the
    // other services are moved on. The booster manager gets a reference to this object before the
    // start position below is set.
    SetBoosterManager(std::make_unique<DefaultBoosterManager>(
        std::move(configManager), entityManager, std::move(randomManager), std::move(scheduleManager), *this));
    if (container != nullptr) {
        const engine::Vector3 at = container->Position();
        _currentPosition = {at.x, at.y};
    }
}

DefaultCharacterManager::~DefaultCharacterManager() = default;

// Does not test whether the tank is alive; run Validate first where that matters.
App::Character* DefaultCharacterManager::Top() const {
    return _characters.empty() ? nullptr : _characters.back().Get();
}

// Stops at the first live tank, so a dead one beneath it keeps its entry until it reaches the top.
// With a live tank under two dead ones, both dead ones go. Getters rely on this too, which is why
// a const method changes the stack.
void DefaultCharacterManager::Validate() const {
    while (!_characters.empty()) {
        App::Character* top = _characters.back().Get();
        if (top != nullptr && top->IsAlive()) {
            return;
        }
        _characters.pop_back();
    }
}

void DefaultCharacterManager::FetchCharacter() const {
    App::Character* hero = Top();
    if (hero == nullptr) {
        return;
    }
    engine::Transform& transform = hero->GetTransform();
    // Direction is copied only together with a changed transform, so a turn made directly on a
    // resting hero is not noticed here. Clearing the flag lets later calls return early until the
    // next change.
    if (!transform.HasChanged()) {
        return;
    }
    transform.SetHasChanged(false);
    const engine::Vector3 local = transform.LocalPosition();
    _currentPosition = {local.x, local.y};
    _currentDirection = hero->Direction();
}

void DefaultCharacterManager::ApplyMirrors(App::Character& hero) const {
    // The skin goes first: it throws for one without a bullet kind, and then none of the other
    // state has been applied.
    hero.SetSkin(_skin);
    hero.SetIsShieldActive(_shieldActive);
    hero.SetIsInvincible(_invincible);
    hero.SetIsGhosting(_ghosting);
    hero.SetIsMoving(_moving);
    // Depth follows y, so tanks higher up get a larger z: y = 2 gives 0.019 and y = 5 gives 0.049.
    // SetPosition uses the same formula, and the two must stay equal.
    hero.GetTransform().SetLocalPosition({_currentPosition.x, _currentPosition.y, _currentPosition.y * 0.01f - 0.001f});
    hero.SetDirection(_currentDirection);
}

CharacterSkin DefaultCharacterManager::Skin() const {
    Validate();
    FetchCharacter();
    return _skin;
}

void DefaultCharacterManager::SetSkin(CharacterSkin value) {
    Validate();
    // The hero is set before the copy, so if it rejects the skin by throwing, _skin keeps its old
    // value.
    if (App::Character* hero = Top()) {
        hero->SetSkin(value);
    }
    _skin = value;
}

bool DefaultCharacterManager::IsShieldActive() const {
    Validate();
    FetchCharacter();
    return _shieldActive;
}

void DefaultCharacterManager::SetIsShieldActive(bool value) {
    Validate();
    if (App::Character* hero = Top()) {
        hero->SetIsShieldActive(value);
    }
    _shieldActive = value;
}

bool DefaultCharacterManager::IsInvincible() const {
    Validate();
    FetchCharacter();
    return _invincible;
}

void DefaultCharacterManager::SetIsInvincible(bool value) {
    Validate();
    if (App::Character* hero = Top()) {
        hero->SetIsInvincible(value);
    }
    _invincible = value;
}

bool DefaultCharacterManager::IsGhosting() const {
    Validate();
    FetchCharacter();
    return _ghosting;
}

void DefaultCharacterManager::SetIsGhosting(bool value) {
    Validate();
    if (App::Character* hero = Top()) {
        hero->SetIsGhosting(value);
    }
    _ghosting = value;
}

bool DefaultCharacterManager::IsStunning() const {
    Validate();
    FetchCharacter();
    App::Character* hero = Top();
    // Stun has no copy here: it is asked of the live hero, is false without one, and does not pass
    // to the next tank.
    return hero != nullptr && hero->IsStunning();
}

bool DefaultCharacterManager::IsMoving() const {
    Validate();
    FetchCharacter();
    return _moving;
}

void DefaultCharacterManager::SetIsMoving(bool value) {
    Validate();
    if (App::Character* hero = Top()) {
        hero->SetIsMoving(value);
    }
    _moving = value;
}

engine::Vector2 DefaultCharacterManager::Position() const {
    Validate();
    FetchCharacter();
    return _currentPosition;
}

// The value is in the container's space, the same that FetchCharacter reads back. Without a hero
// it is only stored, and the next Push places its tank there.
void DefaultCharacterManager::SetPosition(engine::Vector2 value) {
    Validate();
    if (App::Character* hero = Top()) {
        hero->GetTransform().SetLocalPosition({value.x, value.y, value.y * 0.01f - 0.001f});
    }
    _currentPosition = value;
}

engine::Vector2 DefaultCharacterManager::Direction() const {
    Validate();
    FetchCharacter();
    return _currentDirection;
}

void DefaultCharacterManager::SetDirection(engine::Vector2 value) {
    Validate();
    if (App::Character* hero = Top()) {
        hero->SetDirection(value);
    }
    _currentDirection = value;
}

// May be null, and the pointer should not be kept, since Push and Pop kill the tank it refers to.
BaseCharacter* DefaultCharacterManager::Character() const {
    Validate();
    return Top();
}

void DefaultCharacterManager::Push() {
    App::Character& hero = Orvane::EntityManagerExtensions::CreateEntity<App::Character>(*EntityManager());
    Push(hero);
}

void DefaultCharacterManager::Push(App::Character& instance) {
    Validate();
    instance.GetTransform().SetParent(_container.Get(), false);
    instance.SetCharacterManager(this);
    if (App::Character* former = Top()) {
        // Must come before the kill, as it takes over the last place and direction of the old
        // tank, where the new one will appear.
        FetchCharacter();
        // The invincibility timer ends with its tank without running its callback, so the flag is
        // cleared here; otherwise the new tank would inherit an invincibility that no timer ends.
        // One set without a timer is carried over.
        if (former->HasInvincibleTimer()) {
            _invincible = false;
        }
        former->GetGameObject().SetActive(false);
        former->Kill();
    }
    ApplyMirrors(instance);
    _characters.emplace_back(instance);
}

void DefaultCharacterManager::Pop() {
    Validate();
    if (App::Character* hero = Top()) {
        FetchCharacter();
        // As in Push, a timed invincibility must not pass to the tank below.
        if (hero->HasInvincibleTimer()) {
            _invincible = false;
        }
        // Off the stack and detached before the kill, whose observers (the level state) may
        // call back into this manager.
        _characters.pop_back();
        hero->SetCharacterManager(nullptr);
        hero->Kill();
    }
    // The tank below takes over the state of the popped one: if that stood at (4, 2), this one is
    // moved to (4, 2, 0.019). With an empty stack the copy waits for the next Push.
    if (App::Character* below = Top()) {
        ApplyMirrors(*below);
    }
}

}  // namespace App
