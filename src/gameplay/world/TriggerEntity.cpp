#include "gameplay/world/TriggerEntity.h"

#include "core/services/ServiceLocator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "presentation/audio/IAudioManager.h"

namespace App {

TriggerEntity::TriggerEntity(std::vector<Rule> rules) : _rules(std::move(rules)) {}

TriggerEntity::~TriggerEntity() = default;

void TriggerEntity::DeclareInjections(Orvane::InjectTable<TriggerEntity>& table) {
    table.Field(&TriggerEntity::_audioManager, "");
}

void TriggerEntity::Awake() {
    Orvane::ServiceLocator::Instance().ResolveInjection(*this, "");
    std::vector<std::unique_ptr<IHandler>> handlers;
    handlers.reserve(_rules.size());
    for (Rule rule : _rules) {
        if (rule != nullptr) {
            handlers.push_back(rule(*this));
        }
    }
    _handlers = std::move(handlers);
}

void TriggerEntity::OnTriggerEnter2D(engine::BoxCollider& other) {
    auto* dispatcher = other.GetGameObject().GetComponent<TriggerEntity>();
    if (dispatcher == nullptr || !dispatcher->IsAlive()) {
        return;
    }
    Orvane::Entity* lhs = _owner;
    Orvane::Entity* rhs = dispatcher->_owner;
    if (lhs == nullptr || rhs == nullptr) {
        return;
    }
    for (const auto& handler : _handlers) {
        if (handler) {
            handler->Handle(*lhs, *rhs);
        }
    }
}

}  // namespace App
