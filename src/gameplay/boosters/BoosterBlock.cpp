/*
 * Takes a pickup from its template to its removal. Awake pairs the template's layers with their
 * kinds and observes the entity, SetType chooses which layer is seen, and a trigger contact
 * applies the kind and kills the pickup. Freeing the map cell is left to the observer's second
 * callback rather than done in the contact handler.
 */
#include "gameplay/boosters/BoosterBlock.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "core/services/ServiceLocator.h"
#include "gameplay/boosters/BoosterRenderer.h"
#include "gameplay/boosters/IBoosterManager.h"
#include "gameplay/hero/BaseCharacter.h"
#include "gameplay/hero/ICharacterManager.h"
#include "gameplay/world/IMapManager.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/audio/IAudioManager.h"

namespace App {
namespace {

// Paired with the template's layers by index: entry 3 is Heart, so the fourth layer is shown for
// hearts. Reordering one list without the other shows the wrong picture.
constexpr std::array<BoosterType, BoosterBlock::LayerCount> kLayerKinds{
    BoosterType::Fire,  BoosterType::Bomb,        BoosterType::Skate,
    BoosterType::Heart, BoosterType::Shield,      BoosterType::Clock,
    BoosterType::Skull, BoosterType::ThroughBomb, BoosterType::ThroughSoftBlock,
    BoosterType::Egg,   BoosterType::Damage,      BoosterType::UpgradePiece,
};

}  // namespace

BoosterBlock::BoosterBlock() = default;
BoosterBlock::~BoosterBlock() = default;

void BoosterBlock::DeclareInjections(Orvane::InjectTable<BoosterBlock>& table) {
    // The two tags are resolved at different times: the untagged field in Awake, the "entity" one
    // in the observer's first callback. Until then _mapManager is null.
    table.Field(&BoosterBlock::_audioManager, "").Field(&BoosterBlock::_mapManager, "entity");
}

void BoosterBlock::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection<BoosterBlock>(*this, "");
    // Checked before the loop below indexes the layers; layers past the twelfth are ignored.
    if (_layers.size() < LayerCount) {
        throw std::length_error("A pickup needs " + std::to_string(LayerCount) + " layers, its template has " +
                                std::to_string(_layers.size()));
    }
    _items.clear();
    for (std::size_t i = 0; i < LayerCount; ++i) {
        _items.emplace_back(kLayerKinds[i], _layers[i]);
    }
    _observer = AddObserver(Orvane::EntityObserver{
        [this] { ServiceLocator().ResolveInjection<BoosterBlock>(*this, "entity"); }, [this] { OnEnd(); }});
}

// The layers are paired in Awake, so a kind set earlier is stored without changing what is
// visible.
void BoosterBlock::SetType(BoosterType type) {
    _type = type;
    UpdateDisplay();
}

void BoosterBlock::UpdateDisplay() {
    // A kind that has no entry here hides every layer; null layers are skipped.
    for (const auto& [kind, renderer] : _items) {
        if (renderer != nullptr) {
            renderer->SetIsVisible(kind == _type);
        }
    }
}

void BoosterBlock::OnTriggerEnter2D(engine::BoxCollider& other) {
    // A pickup that is no longer alive ignores further contacts, so its booster is not applied
    // again.
    if (!IsAlive()) {
        return;
    }
    engine::Body* body = other.AttachedBody();
    if (body == nullptr) {
        return;
    }
    auto* character = body->GetGameObject().GetComponent<BaseCharacter>();
    if (character == nullptr || !character->IsAlive() || character->CharacterManager() == nullptr) {
        return;
    }
    character->CharacterManager()->BoosterManager().ApplyBooster(_type);
    Kill();
}

void BoosterBlock::OnEnd() {
    // Null when the pickup ends before its "entity" injection has run.
    if (_mapManager == nullptr) {
        return;
    }
    const engine::Vector3 local = GetTransform().LocalPosition();
    // Rounded rather than cut off, so a position of 4.9998 still names cell 5 and not 4.
    _mapManager->SetTile(static_cast<int>(std::nearbyint(local.x)), static_cast<int>(std::nearbyint(local.y)),
                         std::nullopt, nullptr);
}

}  // namespace App
