#pragma once

#include <memory>

#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "gameplay/world/TileType.h"
#include "kit/entity/Entity.h"

namespace App {

class IMapManager;
class IStateManager;
class TriggerEntity;

// The base the player defends. When it begins it builds its wall of soft blocks on the fixed
// cells around the base's place, keeping any block already standing there; the first bullet
// that touches it destroys it and fails the level. It keeps no hit points.
class House : public Orvane::Entity {
    ORVANE_ENTITY(House, Orvane::Entity)

public:
    House();
    ~House() override;

    // Template value; when unset, the TriggerEntity on this object is taken.
    void SetTriggerEntity(TriggerEntity* triggerEntity) { _triggerEntity = triggerEntity; }

    // A live base is killed and the level fails with Killed; otherwise nothing.
    void TakeDamage();

    static void DeclareInjections(Orvane::InjectTable<House>& table);

protected:
    void Awake() override;

private:
    void OnBegin();
    void AddProtectWall(int x, int y, TileType type);

    TriggerEntity* _triggerEntity = nullptr;
    std::shared_ptr<IStateManager> _stateManager;
    std::shared_ptr<IMapManager> _mapManager;
    Orvane::ObserverHandlePtr _observer;
};

}  // namespace App
