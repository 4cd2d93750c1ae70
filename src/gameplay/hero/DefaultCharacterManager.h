#pragma once

#include <memory>
#include <vector>

#include "gameplay/hero/BaseCharacterManager.h"
#include "kit/entity/EntityRef.h"
#include "platform/scene/Ref.h"

namespace engine {
class Transform;
}

namespace Orvane {
class IRandomManager;
class IScheduleManager;
}  // namespace Orvane

namespace App {

class Character;
class IConfigManager;
class IMapManager;

// The level's hero manager: a stack of hero entities of which only the live top is the hero,
// and mirrors of its state that outlive it, so a new hero (reset, revive) takes them over.
// Getters first drop dead entries from the top and read back a moved hero's position and
// direction (only when its transform changed, so an unchanged hero costs a flag test).
//
// Mending: a hero that goes while an invincibility timer runs takes that invincibility with it,
// so a later hero is invincible only when something makes it so.
class DefaultCharacterManager final : public BaseCharacterManager {
public:
    // container: parent of every hero (the level's render layer); it may go before the
    // manager, which then stops parenting.
    DefaultCharacterManager(std::shared_ptr<IConfigManager> configManager,
                            std::shared_ptr<Orvane::IEntityManager> entityManager,
                            std::shared_ptr<IMapManager> mapManager,
                            std::shared_ptr<Orvane::IRandomManager> randomManager,
                            std::shared_ptr<Orvane::IScheduleManager> scheduleManager, engine::Transform* container);
    ~DefaultCharacterManager() override;

    [[nodiscard]] CharacterSkin Skin() const override;
    void SetSkin(CharacterSkin value) override;
    [[nodiscard]] bool IsShieldActive() const override;
    void SetIsShieldActive(bool value) override;
    [[nodiscard]] bool IsInvincible() const override;
    void SetIsInvincible(bool value) override;
    [[nodiscard]] bool IsGhosting() const override;
    void SetIsGhosting(bool value) override;
    [[nodiscard]] bool IsStunning() const override;
    [[nodiscard]] bool IsMoving() const override;
    void SetIsMoving(bool value) override;
    [[nodiscard]] engine::Vector2 Position() const override;
    void SetPosition(engine::Vector2 value) override;
    [[nodiscard]] engine::Vector2 Direction() const override;
    void SetDirection(engine::Vector2 value) override;
    [[nodiscard]] BaseCharacter* Character() const override;
    // Has no effect.
    void SetCharacter(BaseCharacter*) {}
    void Push() override;
    // Makes instance the hero: the former hero is hidden and killed, the mirrors applied.
    void Push(App::Character& instance);
    void Pop() override;

    // Entries in the stack, dead ones below the top included.
    [[nodiscard]] std::size_t StackSize() const { return _characters.size(); }

private:
    void Validate() const;
    void FetchCharacter() const;
    [[nodiscard]] App::Character* Top() const;
    void ApplyMirrors(App::Character& hero) const;

    engine::Ref<engine::Transform> _container;
    // Handles of one use each: an entry whose hero ended reads empty even once its pooled object
    // serves again.
    mutable std::vector<Orvane::EntityRef<App::Character>> _characters;
    CharacterSkin _skin = CharacterSkin::Zoro;
    bool _shieldActive = false;
    bool _invincible = false;
    bool _ghosting = false;
    bool _moving = false;
    mutable engine::Vector2 _currentPosition{0.0f, 0.0f};
    mutable engine::Vector2 _currentDirection{0.0f, 0.0f};
};

}  // namespace App
