#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/services/InjectTable.h"
#include "kit/entity/Entity.h"
#include "platform/physics/ContactListener2D.h"
#include "platform/scene/Component.h"

namespace Orvane {
class IAudioManager;
}

namespace App {

// The contact dispatcher of every entity that can hit or be hit. It sits on the object of the
// entity's collider; for each trigger contact the 2D physics reports (inside the physics stage
// of the level's step), it finds the other party's dispatcher and runs its pair handlers on
// (own owner, other owner), in order. A handler acts only when both owners are alive and their
// classes match its two types in that order, so exactly one of the two dispatchers acts on a
// pair, whichever the physics calls first.
class TriggerEntity final : public engine::Component, public engine::ContactListener2D {
public:
    class IHandler {
    public:
        virtual ~IHandler() = default;
        virtual void Handle(Orvane::Entity& lhs, Orvane::Entity& rhs) = 0;
    };

    // Runs its action on (lhs as T1, rhs as T2) when both are alive and of those classes.
    template <class T1, class T2>
    class Handler final : public IHandler {
    public:
        using Action = std::function<void(T1&, T2&)>;
        explicit Handler(Action handler) : _handler(std::move(handler)) {}

        void Handle(Orvane::Entity& lhs, Orvane::Entity& rhs) override {
            if (!lhs.IsAlive() || !rhs.IsAlive()) {
                return;
            }
            auto* first = dynamic_cast<T1*>(&lhs);
            if (first == nullptr) {
                return;
            }
            auto* second = dynamic_cast<T2*>(&rhs);
            if (second == nullptr) {
                return;
            }
            _handler(*first, *second);
        }

    private:
        Action _handler;
    };

    // One row of the game's contact rules: makes that row's pair handler. A handler acts only on
    // the two owners it is given, so one made from a row serves every dispatcher.
    using Rule = std::unique_ptr<IHandler> (*)();
    using Handlers = std::vector<std::unique_ptr<IHandler>>;

    // rules: the game's rule table, in order. Its handlers are built once per table in the
    // process and shared by every dispatcher made from it, so neither a copy nor its first
    // hooks build any.
    explicit TriggerEntity(const std::vector<Rule>& rules = {});
    ~TriggerEntity() override;

    // The entity this dispatcher speaks for; set by the carrying entity, never cleared here.
    [[nodiscard]] Orvane::Entity* Owner() const { return _owner; }
    void SetOwner(Orvane::Entity* owner) { _owner = owner; }

    [[nodiscard]] const std::shared_ptr<Orvane::IAudioManager>& AudioManager() const { return _audioManager; }
    [[nodiscard]] std::size_t HandlerCount() const { return _handlers->size(); }

    void OnTriggerEnter2D(engine::BoxCollider& other) override;

    static void DeclareInjections(Orvane::InjectTable<TriggerEntity>& table);

protected:
    // Fills the shared services from the process-wide locator.
    void Awake() override;

private:
    // The handlers of a rule table, built the first time a dispatcher names it.
    static std::shared_ptr<const Handlers> SharedHandlers(const std::vector<Rule>& rules);

    std::shared_ptr<Orvane::IAudioManager> _audioManager;
    std::shared_ptr<const Handlers> _handlers;
    Orvane::Entity* _owner = nullptr;
};

}  // namespace App
