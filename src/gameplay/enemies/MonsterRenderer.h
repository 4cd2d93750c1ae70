#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/common/MoveDirection.h"
#include "gameplay/enemies/MonsterSkin.h"
#include "platform/scene/Component.h"

namespace App {

class Monster;
class MonsterRendererSkin;

// Draws an enemy tank: one look per enemy kind (MonsterRendererSkin), of which only the one of
// the tank's kind is active, and forwards the plays to it. Lives on the pooled enemy template.
class MonsterRenderer final : public engine::Component {
public:
    // The kinds in the order of the looks.
    static constexpr std::array<MonsterSkin, 5> Skins{MonsterSkin::Grey, MonsterSkin::Orange, MonsterSkin::Pink,
                                                      MonsterSkin::Red, MonsterSkin::WineRed};

    // Template value: one look per entry of Skins, in order, each on its own child object.
    void SetRenderers(std::vector<MonsterRendererSkin*> renderers) { _renderers = std::move(renderers); }

    [[nodiscard]] MonsterSkin Skin() const { return _skin; }
    // A different kind switches the active look.
    void SetSkin(MonsterSkin skin);
    [[nodiscard]] Orvane::MoveDirection Direction() const { return _direction; }
    // A different facing redraws.
    void SetDirection(Orvane::MoveDirection direction);
    // The owner of the active look (nullptr without one).
    [[nodiscard]] Monster* Owner() const;
    void SetOwner(Monster* owner);

    void Initialize() {}
    void UpdateSkin();
    void UpdateDisplay();

    void OnBegin(bool isDie);
    void PlayDieAnimation();
    void PlayAttackAnimation(std::function<void()> onComplete);
    void PlaySpawnAnimation(std::function<void()> onComplete);
    void PlayShootAnimation();
    // Makes every look forget its previous use (tracks, completions, timers).
    void ResetState();

    // The active look, or nullptr when the list has no entry for the kind.
    [[nodiscard]] MonsterRendererSkin* Active() const;

protected:
    void Awake() override;

private:
    std::vector<MonsterRendererSkin*> _renderers;
    int _index = 0;
    MonsterSkin _skin = MonsterSkin::Grey;
    Orvane::MoveDirection _direction = Orvane::MoveDirection::Left;
};

}  // namespace App
