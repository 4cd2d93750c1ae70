/*
 * Shows the weapon layers that match the current enemy kind and passes the tank on as owner to the
 * weapon's trigger entities.
 */
#include "gameplay/enemies/MonsterWeapon.h"

#include "gameplay/world/TriggerEntity.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace App {

void MonsterWeapon::SetSkin(MonsterSkin skin) {
    if (skin == _skin) {
        return;
    }
    _skin = skin;
    UpdateSkin();
}

void MonsterWeapon::SetOwner(Orvane::Entity* owner) {
    _owner = owner;
    for (TriggerEntity* trigger : _triggerEntities) {
        if (trigger != nullptr) {
            trigger->SetOwner(owner);
        }
    }
}

void MonsterWeapon::UpdateSkin() {
    for (const SkinAndLayer& entry : _skinAndLayers) {
        // A layer whose reference yields nothing is skipped; if several entries match the kind,
        // all of them are shown.
        if (engine::Transform* layer = entry.Layer.Get()) {
            layer->GetGameObject().SetActive(entry.Skin == _skin);
        }
    }
}

}  // namespace App
