#pragma once

#include <vector>

#include "gameplay/enemies/MonsterSkin.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Transform;
}

namespace Orvane {
class Entity;
}

namespace App {

class TriggerEntity;

// An enemy tank's per-kind weapon layers: each layer is shown only for its kind, and its
// further contact dispatchers speak for the tank.
class MonsterWeapon final : public engine::Component {
public:
    struct SkinAndLayer {
        MonsterSkin Skin = MonsterSkin::Grey;
        engine::Ref<engine::Transform> Layer;
    };

    // Template values.
    void SetSkinAndLayers(std::vector<SkinAndLayer> layers) { _skinAndLayers = std::move(layers); }
    // Dispatchers on the template's own objects; they live as long as this component.
    void SetTriggerEntities(std::vector<TriggerEntity*> triggers) { _triggerEntities = std::move(triggers); }

    [[nodiscard]] MonsterSkin Skin() const { return _skin; }
    void SetSkin(MonsterSkin skin);
    [[nodiscard]] Orvane::Entity* Owner() const { return _owner; }
    // Makes owner the owner of every dispatcher of the weapon.
    void SetOwner(Orvane::Entity* owner);
    void UpdateSkin();
    void Initialize() {}

protected:
    void Awake() override { UpdateSkin(); }

private:
    std::vector<SkinAndLayer> _skinAndLayers;
    std::vector<TriggerEntity*> _triggerEntities;
    MonsterSkin _skin = MonsterSkin::Grey;
    Orvane::Entity* _owner = nullptr;
};

}  // namespace App
