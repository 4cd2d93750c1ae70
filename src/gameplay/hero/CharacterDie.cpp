/*
 * Plays a death clip when the entity begins and kills the entity 2.5 seconds later. Awake finds
 * the renderer and registers the two observers; beginning resolves the scheduler, then starts clip
 * and timer, and ending clears the timer.
 */
#include "gameplay/hero/CharacterDie.h"

#include "core/schedule/IScheduleManager.h"
#include "core/schedule/ScheduleManagerExtensions.h"
#include "gameplay/hero/CharacterRenderer.h"
#include "platform/scene/GameObject.h"

namespace App {
namespace {

constexpr float kDieSeconds = 2.5f;

}  // namespace

CharacterDie::CharacterDie() = default;
CharacterDie::~CharacterDie() = default;

void CharacterDie::DeclareInjections(Orvane::InjectTable<CharacterDie>& table) {
    table.Field(&CharacterDie::_levelScheduler, "entity");
}

void CharacterDie::Awake() {
    // A renderer given through SetRenderer is kept; the search only fills a gap.
    if (_renderer == nullptr) {
        _renderer = GetGameObject().GetComponentInChildren<CharacterRenderer>(true);
    }
    _observer = AddObserver(Orvane::EntityObserver{[this] { OnBegin(); }, [this] { OnEnd(); }});
}

CharacterSkin CharacterDie::Skin() const { return _renderer == nullptr ? CharacterSkin::Zoro : _renderer->Skin(); }

// Without a renderer the value is lost, so set the skin after the renderer is known.
void CharacterDie::SetSkin(CharacterSkin skin) {
    if (_renderer != nullptr) {
        _renderer->SetSkin(skin);
    }
}

void CharacterDie::OnBegin() {
    ServiceLocator().ResolveInjection<CharacterDie>(*this, "entity");
    _scheduleManager =
        _levelScheduler == nullptr ? nullptr : Orvane::ScheduleManagerExtensions::ToManaged(_levelScheduler);
    if (_renderer != nullptr) {
        _renderer->PlayDieAnimation();
    }
    if (_scheduleManager != nullptr) {
        _scheduleManager->ScheduleOnce(kDieSeconds, [this](Orvane::IScheduleEntry&) { Kill(); });
    }
}

void CharacterDie::OnEnd() {
    // The pending callback captures this, so it must not outlast the entity.
    if (_scheduleManager != nullptr) {
        _scheduleManager->Clear();
    }
}

}  // namespace App
