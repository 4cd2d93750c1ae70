/*
 * Turns a physics contact into gameplay by running a shared, ordered list of pair handlers on the
 * owners of the two touching dispatchers. The constructor picks the list through a process-wide
 * cache of rule tables, and OnTriggerEnter2D walks it.
 */
#include "gameplay/world/TriggerEntity.h"

#include "core/services/ServiceLocator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "presentation/audio/IAudioManager.h"

namespace App {

TriggerEntity::TriggerEntity(const std::vector<Rule>& rules) : _handlers(SharedHandlers(rules)) {}

TriggerEntity::~TriggerEntity() = default;

void TriggerEntity::DeclareInjections(Orvane::InjectTable<TriggerEntity>& table) {
    table.Field(&TriggerEntity::_audioManager, "");
}

std::shared_ptr<const TriggerEntity::Handlers> TriggerEntity::SharedHandlers(const std::vector<Rule>& rules) {
    // A few tables per process (the game has one); rule rows are plain functions, so a table
    // names the same handlers for as long as the process runs.
    static std::vector<std::pair<std::vector<Rule>, std::shared_ptr<const Handlers>>> tables;
    for (const auto& [table, handlers] : tables) {
        // Rows are compared as function pointers in order, so the same rules in another order make
        // a separate table.
        if (table == rules) {
            return handlers;
        }
    }
    auto handlers = std::make_shared<Handlers>();
    handlers->reserve(rules.size());
    for (Rule rule : rules) {
        // Null rows are skipped, so HandlerCount can be lower than the number of rules.
        if (rule != nullptr) {
            handlers->push_back(rule());
        }
    }
    tables.emplace_back(rules, handlers);
    return handlers;
}

void TriggerEntity::Awake() { Orvane::ServiceLocator::Instance().ResolveInjection(*this, ""); }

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
    // An earlier handler may end an owner; the pair handlers check both for life again on each
    // call.
    for (const auto& handler : *_handlers) {
        if (handler) {
            handler->Handle(*lhs, *rhs);
        }
    }
}

}  // namespace App
