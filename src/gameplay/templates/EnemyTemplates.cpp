/*
 * Builds the scene objects of the enemy side: a tank that can be hit, the effect of its arrival
 * and the effect of its death. Register stores one builder per type with engine::Templates, and a
 * builder runs later, once for an object that needs filling. Tank and death effect share
 * BuildRenderer, so a dying tank can show the same looks as a living one. Inside a builder the
 * parts come first and the component that drives them last, because its setters take the addresses
 * of those parts.
 */
#include "gameplay/templates/EnemyTemplates.h"

#include <stdexcept>

#include "gameplay/enemies/HealthMonsterRenderer.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/enemies/MonsterDie.h"
#include "gameplay/enemies/MonsterRenderer.h"
#include "gameplay/enemies/MonsterRendererSkin.h"
#include "gameplay/enemies/MonsterRendererSkinWaterLily.h"
#include "gameplay/enemies/MonsterWeapon.h"
#include "gameplay/view/ParticleComponent.h"
#include "gameplay/view/SpawnEffect.h"
#include "gameplay/world/ContactRules.h"
#include "kit/entity/UpdateComponent.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace App {
namespace {

// One look per kind, in the order of MonsterRenderer::Skins, under a "Renderer" child.
MonsterRenderer& BuildRenderer(engine::GameObject& object, const EnemyTemplateDef& def) {
    auto& view = engine::GameObject::Create("Renderer", &object.GetTransform());
    std::vector<MonsterRendererSkin*> looks;
    for (MonsterSkin skin : MonsterRenderer::Skins) {
        auto& child = engine::GameObject::Create(ToString(skin), &view.GetTransform());
        auto& animation = child.AddComponent<engine::SkeletonAnimation>(def.skeleton);
        MonsterRendererSkin* look = nullptr;
        // An empty waterLily compares unequal to any kind, so without one all kinds get the plain
        // look.
        if (def.waterLily == skin) {
            look = &child.AddComponent<MonsterRendererSkinWaterLily>();
        } else {
            look = &child.AddComponent<MonsterRendererSkin>();
        }
        look->SetAnimation(&animation);
        // The kind's name also selects the skin in the skeleton data, so ToString and the
        // skeleton's skin names have to change together.
        look->SetSkin(ToString(skin));
        looks.push_back(look);
    }
    auto& renderer = view.AddComponent<MonsterRenderer>();
    renderer.SetRenderers(std::move(looks));
    return renderer;
}

}  // namespace

void EnemyTemplates::Register(const EnemyTemplateDef& def) {
    // Checked before the first registration, so a throw leaves the templates registered earlier as
    // they were.
    if (def.skeleton == nullptr) {
        throw std::invalid_argument("The enemy templates need the enemy skeleton");
    }
    // The builder holds its own copy of def, as it runs after Register has returned; the copy also
    // shares ownership of the skeleton.
    engine::Templates::RegisterType<Monster>("Monster", [def](engine::GameObject& object) {
        object.AddComponent<Orvane::UpdateComponent>();
        // Kinematic: an enemy's trigger meets only the hero's bullets, which are dynamic.
        object.AddComponent<engine::Body>(engine::BodyDef{engine::BodyType::Kinematic});
        // With the default side of 1.8 the box ends 0.1 short of the tank's two cells on either
        // side.
        object
            .AddComponent<engine::BoxCollider>(engine::Vector2{def.colliderSize, def.colliderSize},
                                               engine::Vector2{0.0f, 0.0f}, true)
            .SetFilter(ContactRules::Filter(ContactRules::Party::Enemy));
        auto& trigger = object.AddComponent<TriggerEntity>(def.rules);
        MonsterRenderer& renderer = BuildRenderer(object, def);
        auto& heart = engine::GameObject::Create("Heart", &object.GetTransform());
        // The tank's box reaches 0.9 above its centre by default, so at 1.1 the health label sits
        // just over it.
        heart.GetTransform().SetLocalPosition({0.0f, 1.1f, -0.01f});
        auto& label = heart.AddComponent<engine::TextLabel>();
        auto& counter = heart.AddComponent<HealthMonsterRenderer>();
        counter.SetLabel(&label);
        auto& weapon = engine::GameObject::Create("Weapon", &object.GetTransform()).AddComponent<MonsterWeapon>();
        auto& monster = object.AddComponent<Monster>();
        monster.SetTriggerEntity(&trigger);
        monster.SetTriggerWeapons(&weapon);
        monster.SetRenderer(&renderer);
        monster.SetHealthRenderer(&counter);
    });
    engine::Templates::RegisterType<SpawnEffect>("SpawnEffect", [def](engine::GameObject& object) {
        auto& particle = object.AddComponent<engine::ParticleSystem>();
        particle.SetDuration(def.spawnParticleSeconds);
        particle.SetFrames(def.spawnFrames);
        // Same order as the explosions in LevelTemplates: over the bullets at 20, under the
        // foreground art at 100.
        particle.SetSortingOrder(30);
        auto& component = object.AddComponent<ParticleComponent>();
        component.SetParticle(&particle);
        object.AddComponent<SpawnEffect>().SetParticleComponent(&component);
    });
    // The death effect gets no body, collider or dispatcher, so it takes no part in contacts. It
    // carries both the flipbook's sprite and a full set of looks.
    engine::Templates::RegisterType<MonsterDie>("MonsterDie", [def](engine::GameObject& object) {
        object.AddComponent<Orvane::UpdateComponent>();
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        MonsterRenderer& renderer = BuildRenderer(object, def);
        auto& die = object.AddComponent<MonsterDie>();
        die.SetConfig(def.dieAnimation);
        die.SetSpriteRenderer(&sprite);
        die.SetRenderer(&renderer);
    });
}

}  // namespace App
