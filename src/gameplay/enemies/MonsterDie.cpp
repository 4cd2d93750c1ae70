/*
 * Plays a tank's death as an entity of its own with a limited life. OnBegin starts the look's
 * death clip, shows the first flipbook sprite and schedules the removal; Step then advances the
 * flipbook by its own clock. OnEnd undoes the schedule and the look's state, so the object can be
 * used again.
 */
#include "gameplay/enemies/MonsterDie.h"

#include "core/schedule/IScheduleManager.h"
#include "core/schedule/ScheduleManagerExtensions.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "gameplay/enemies/MonsterRenderer.h"
#include "gameplay/view/ISpriteAnimatorConfig.h"
#include "kit/entity/EntityRef.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace App {

MonsterDie::MonsterDie() = default;
MonsterDie::~MonsterDie() = default;

void MonsterDie::Awake() {
    if (_spriteRenderer == nullptr) {
        _spriteRenderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    }
    if (_renderer == nullptr) {
        _renderer = GetGameObject().GetComponentInChildren<MonsterRenderer>(true);
    }
    _observer = AddObserver(Orvane::EntityObserver{[this] { OnBegin(); }, [this] { OnEnd(); }});
    if (auto* update = GetGameObject().GetComponent<Orvane::UpdateComponent>()) {
        update->OnUpdate([this](float delta) { Step(delta); });
    }
}

MonsterSkin MonsterDie::Skin() const { return _renderer != nullptr ? _renderer->Skin() : MonsterSkin::Grey; }

void MonsterDie::SetSkin(MonsterSkin skin) {
    if (_renderer != nullptr) {
        _renderer->SetSkin(skin);
    }
}

void MonsterDie::OnBegin() {
    std::shared_ptr<Orvane::IScheduleManager> level;
    Orvane::ServiceLocatorExtensions::TryResolve(ServiceLocator(), level);
    // The level's scheduler is looked up anew at each begin and wrapped, so that this effect has
    // its own handle to clear in OnEnd.
    _scheduleManager = level != nullptr ? Orvane::ScheduleManagerExtensions::ToManaged(level) : nullptr;
    _time = 0.0f;
    if (_spriteRenderer != nullptr) {
        _spriteRenderer->SetSprite(_config != nullptr ? _config->GetSprite(0.0f) : nullptr);
        _spriteRenderer->SetEnabled(true);
    }
    if (_renderer != nullptr) {
        _renderer->OnBegin(true);
        _renderer->PlayDieAnimation();
    }
    if (_scheduleManager != nullptr) {
        Orvane::EntityRef<MonsterDie> self(*this);
        // The EntityRef stands in for a plain this, as the entry may come due after this use of
        // the effect has ended.
        _scheduleManager->ScheduleOnce(Lifetime, [self](Orvane::IScheduleEntry&) { self.Kill(); });
    }
}

void MonsterDie::Step(float delta) {
    _time += delta;
    if (_spriteRenderer == nullptr || _config == nullptr) {
        return;
    }
    // The flipbook usually has its own length: with a duration of 1 s the sprite is hidden after
    // that, while the entity stays until Lifetime so that the look's clip can go on.
    if (_time <= _config->Duration()) {
        _spriteRenderer->SetSprite(_config->GetSprite(_time));
    } else {
        _spriteRenderer->SetEnabled(false);
    }
}

void MonsterDie::OnEnd() {
    if (_scheduleManager != nullptr) {
        // The effect may be ended before its lifetime is up; a removal still pending must not
        // carry over into the next use.
        _scheduleManager->Clear();
        _scheduleManager = nullptr;
    }
    if (_renderer != nullptr) {
        _renderer->ResetState();
    }
}

}  // namespace App
