#pragma once

#include <memory>

#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "gameplay/contracts/CharacterSkin.h"
#include "kit/entity/Entity.h"

namespace Orvane {
class IScheduleManager;
}

namespace App {

class CharacterRenderer;

// A hero's death look: plays the die clip and removes itself after 2.5 s. Nothing in a level
// makes one yet.
class CharacterDie : public Orvane::Entity {
    ORVANE_ENTITY(CharacterDie, Orvane::Entity)

public:
    CharacterDie();
    ~CharacterDie() override;

    void SetRenderer(CharacterRenderer* renderer) { _renderer = renderer; }
    [[nodiscard]] CharacterSkin Skin() const;
    void SetSkin(CharacterSkin skin);

    static void DeclareInjections(Orvane::InjectTable<CharacterDie>& table);

protected:
    void Awake() override;

private:
    void OnBegin();
    void OnEnd();

    CharacterRenderer* _renderer = nullptr;
    std::shared_ptr<Orvane::IScheduleManager> _levelScheduler;
    std::shared_ptr<Orvane::IScheduleManager> _scheduleManager;
    Orvane::ObserverHandlePtr _observer;
};

}  // namespace App
