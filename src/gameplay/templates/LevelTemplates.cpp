/*
 * Turns the loaded gameplay assets into templates for the level's objects and returns the factory
 * that lists them. Data passes through two stages: FromAssets gathers atlases, skeletons, bullets,
 * skins and contact rules into a LevelTemplateDef, and Register captures parts of that def in
 * builders held by engine::Templates. The builders run later, when an object is instantiated, so
 * they work on copies or shared pointers and not on the caller's def. The enemy side is optional
 * and is handed on to EnemyTemplates. Sorting orders are spread over the builders and must be kept
 * in step: background -100, water -50, bullets 20, effects 30, foreground 100.
 */
#include "gameplay/templates/LevelTemplates.h"

#include <string>
#include <type_traits>
#include <vector>

#include "gameplay/boosters/BoosterBlock.h"
#include "gameplay/boosters/BoosterRenderer.h"
#include "gameplay/config/GameplayAssets.h"
#include "gameplay/enemies/Monster.h"
#include "gameplay/enemies/MonsterDie.h"
#include "gameplay/hero/Character.h"
#include "gameplay/hero/CharacterRenderer.h"
#include "gameplay/hero/DialogBox.h"
#include "gameplay/hero/HealthCharacterBar.h"
#include "gameplay/templates/EnemyTemplates.h"
#include "gameplay/view/BulletExplosionEffect.h"
#include "gameplay/view/ParticleComponent.h"
#include "gameplay/view/SpawnEffect.h"
#include "gameplay/view/TankExplosionEffect.h"
#include "gameplay/world/BlockSkinConfig.h"
#include "gameplay/world/Bullet.h"
#include "gameplay/world/ContactRules.h"
#include "gameplay/world/House.h"
#include "gameplay/world/IBulletConfig.h"
#include "gameplay/world/MapTilemaps.h"
#include "gameplay/world/TriggerEntity.h"
#include "gameplay/world/Water.h"
#include "kit/entity/EntityFactory.h"
#include "kit/entity/UpdateComponent.h"
#include "kit/tiles/Tilemap.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace App {
namespace {

// The new object hangs under parent's transform, so positions set on it are relative to the
// parent.
engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent.GetTransform());
}

// The atlas sprites named prefix0, prefix1, ... in order, up to the first that is missing.
std::vector<engine::Sprite> Frames(const std::shared_ptr<const engine::SpriteAtlas>& atlas, const std::string& prefix) {
    // With hit_0, hit_1 and hit_3 in the atlas the result is two frames, since the search stops at
    // the missing hit_2. A null atlas or a missing prefix0 gives an empty list, not an error.
    std::vector<engine::Sprite> frames;
    if (atlas == nullptr) return frames;
    for (int i = 0;; ++i) {
        const engine::Sprite* sprite = atlas->Find(prefix + std::to_string(i));
        if (sprite == nullptr) break;
        frames.push_back(*sprite);
    }
    return frames;
}

// Shared by both explosion templates; the caller then adds the component that gives the effect its
// type. The frames come by value because the builders keep theirs for the next instance, so the
// copy made for the call can be moved into the particle system.
void AddEffect(engine::GameObject& object, float seconds, std::vector<engine::Sprite> frames) {
    auto& particle = object.AddComponent<engine::ParticleSystem>();
    particle.SetDuration(seconds);
    particle.SetFrames(std::move(frames));
    // Effects draw over tanks and bullets.
    particle.SetSortingOrder(30);
    object.AddComponent<ParticleComponent>().SetParticle(&particle);
}

// T is the type the template is registered under, while name labels both the template and the one
// layer in its tile group. The builder stores name as a bare pointer, so it must stay valid as
// long as the template does; string literals do.
template <class T>
void RegisterArtLayer(const char* name, std::shared_ptr<const engine::SpriteAtlas> atlas, int order) {
    engine::Templates::RegisterType<T>(name, [name, atlas, order](engine::GameObject& object) {
        auto& tilemap = object.AddComponent<Orvane::Tilemap>();
        tilemap.Group().AddLayer(name);
        // Cells are centred on integer positions, so the layer's corner sits half a cell down-left.
        engine::GameObject& view = Child(object, "View");
        view.GetTransform().SetLocalPosition({-0.5f, -0.5f, 0.0f});
        auto& renderer = view.AddComponent<engine::TilemapRenderer>();
        // The renderer shares the tilemap's own group instead of a copy, so both work on the same
        // tiles.
        renderer.SetTilemap(tilemap.SharedGroup());
        renderer.SetAtlas(atlas);
        renderer.SetSortingOrder(order);
        object.AddComponent<T>();
    });
}

// Hero and enemy bullets are built alike and differ in their type T and in the party whose contact
// filter they carry. T must offer SetSkinAndRenderLayers, as Bullet's skin list is handed to it.
template <class T>
void RegisterBullet(const char* name, std::shared_ptr<const engine::SpriteAtlas> units,
                    std::vector<TriggerEntity::Rule> rules, ContactRules::Party party) {
    engine::Templates::RegisterType<T>(name, [units, rules, party](engine::GameObject& object) {
        object.AddComponent<Orvane::UpdateComponent>();
        // Left at the default body type, which is dynamic; the kinematic enemy tanks depend on
        // that to be met by the hero's bullets.
        object.AddComponent<engine::Body>();
        // A trigger of a quarter cell: it reports contacts without pushing what it touches.
        object.AddComponent<engine::BoxCollider>(engine::Vector2{0.25f, 0.25f}, engine::Vector2{0.0f, 0.0f}, true)
            .SetFilter(ContactRules::Filter(party));
        object.AddComponent<TriggerEntity>(rules);
        // One look per skin; the bullet shows the one of its configuration.
        std::vector<Bullet::SkinAndRenderLayer> layers;
        for (const auto& [skin, skinName] : BulletSkinNames) {
            engine::GameObject& layer = engine::GameObject::Create(std::string(skinName), &object.GetTransform());
            auto& look = layer.AddComponent<engine::SpriteRenderer>();
            // A skin without a sprite of its own falls back to the common one: for a skin named X,
            // "bullet_X" is tried first and then "bullet". Without a units atlas the layers are
            // still made, but get no sprite here.
            if (units != nullptr) {
                const engine::Sprite* own = units->Find("bullet_" + std::string(skinName));
                look.SetSprite(own != nullptr ? own : units->Find("bullet"));
            }
            look.SetSortingOrder(20);
            // The skin is stored beside its layer, so the bullet can find the layer by skin and
            // does not depend on the order of BulletSkinNames.
            layers.push_back({skin, engine::Ref<engine::Transform>(layer.GetTransform())});
        }
        object.AddComponent<T>().SetSkinAndRenderLayers(std::move(layers));
    });
}

}  // namespace

// Reads the art below assetDir and collects the designers' values, but registers nothing, so a
// caller may still change the result before passing it to Register. Fields not set here keep their
// defaults, among them effectSeconds and, for the enemies, the water lily kind, the death flipbook
// and the collider size.
LevelTemplateDef LevelTemplates::FromAssets(const GameplayAssets& assets, const std::filesystem::path& assetDir) {
    LevelTemplateDef def;
    def.tiles = engine::SpriteAtlas::LoadShared(assetDir / "sprites" / "tiles.json");
    def.units = engine::SpriteAtlas::LoadShared(assetDir / "sprites" / "units.json");
    def.heroSkeleton = engine::SkeletonData::LoadShared(assetDir / "skeletons" / "hero_tank.json");
    for (const auto& entry : assets.HeroBullets()) def.heroBullets.push_back({entry.Skin, entry.BulletConfig});
    // Block skins may be absent; the sprite list is then left as the def starts out.
    if (assets.BlockSkins() != nullptr) def.blockSprites = assets.BlockSkins()->Sprites();
    for (const auto& skin : assets.WaterSkins()) def.waterSkins.push_back({skin.Skin, skin.Animation});
    def.rules = ContactRules::Rules();
    // The frames are looked up in the units atlas, so this has to come after def.units is loaded.
    // The same holds for the spawn frames below.
    def.hitFrames = Frames(def.units, "hit_");
    def.explosionFrames = Frames(def.units, "explosion_");
    EnemyTemplateDef enemies;
    enemies.skeleton = engine::SkeletonData::LoadShared(assetDir / "skeletons" / "enemy_tank.json");
    // Takes the rules already stored in def, so enemies and the rest of the level start from the
    // same contact rules; keep it after def.rules is set.
    enemies.rules = def.rules;
    enemies.spawnFrames = Frames(def.units, "spawn_");
    // Filling this optional is what makes Register include the enemy templates and their factory
    // entries.
    def.enemies = std::move(enemies);
    return def;
}

// Shortcut for callers that want the assets' values unchanged.
std::shared_ptr<Orvane::EntityFactory> LevelTemplates::Register(const GameplayAssets& assets,
                                                                const std::filesystem::path& assetDir) {
    return Register(FromAssets(assets, assetDir));
}

// Registers the builders type by type, then lists the same types in a new factory. A type added
// here needs both steps: a builder with engine::Templates and an Add on the factory. The def may
// go away after the call.
std::shared_ptr<Orvane::EntityFactory> LevelTemplates::Register(const LevelTemplateDef& def) {
    // Local copies, because a lambda can capture a variable by name but not a member of def; the
    // same is done for the other values below.
    const auto rules = def.rules;
    const auto units = def.units;
    // The two art layers enclose the rest of the level: the background lies under the water at
    // -50, the foreground over the effects at 30.
    RegisterArtLayer<BackgroundTilemap>("BackgroundTilemap", def.tiles, -100);
    RegisterArtLayer<ForegroundTilemap>("ForegroundTilemap", def.tiles, 100);

    const auto heroBullets = def.heroBullets;
    const auto heroSkeleton = def.heroSkeleton;
    // The hero is assembled from its parts inwards: body, collider and dispatcher on the object
    // itself, the drawn parts on children, and Character last, since it is given pointers to them.
    // Those pointers stay valid because the parts belong to the same object tree.
    engine::Templates::RegisterType<Character>(
        "Character", [heroBullets, heroSkeleton, rules](engine::GameObject& object) {
            object.AddComponent<Orvane::UpdateComponent>();
            object.AddComponent<engine::Body>();
            // Not a trigger, unlike the enemy's box, so the hero is stopped by solid things. The
            // side of 1.8 leaves 0.2 of play in a gap two cells wide.
            object.AddComponent<engine::BoxCollider>(engine::Vector2{1.8f, 1.8f}, engine::Vector2{0.0f, 0.0f}, false)
                .SetFilter(ContactRules::Filter(ContactRules::Party::Hero));
            TriggerEntity& trigger = object.AddComponent<TriggerEntity>(rules);
            auto& look = Child(object, "Look").AddComponent<engine::SkeletonAnimation>(heroSkeleton);
            auto& renderer = object.AddComponent<CharacterRenderer>();
            renderer.SetAnimation(&look);
            // Created without skeleton data, unlike the look above; the template leaves the choice
            // of the shield's animation open.
            auto& shield = Child(object, "Shield").AddComponent<engine::SkeletonAnimation>();
            engine::GameObject& heart = Child(object, "Heart");
            auto& heartBar = heart.AddComponent<HealthCharacterBar>();
            heartBar.SetText(&heart.AddComponent<engine::TextLabel>());
            engine::GameObject& bubble = Child(object, "Dialog");
            auto& dialog = bubble.AddComponent<DialogBox>();
            dialog.SetBackground(&bubble.AddComponent<engine::SpriteRenderer>());
            std::vector<engine::TextLabel*> texts;
            // The dialog receives its labels as a plain list, so the order Gate, Enemies, Walk is
            // what tells them apart; keep it when adding one.
            for (const char* name : {"Gate", "Enemies", "Walk"})
                texts.push_back(&Child(bubble, name).AddComponent<engine::TextLabel>());
            dialog.SetTexts(std::move(texts));
            auto& hero = object.AddComponent<Character>();
            hero.SetTankAndBulletConfigs(heroBullets);
            hero.SetTriggerEntity(&trigger);
            hero.SetCharacterRenderer(&renderer);
            hero.SetShieldRenderer(&shield);
            hero.SetDialogBox(&dialog);
            hero.SetHealthBar(&heartBar);
        });

    // Shared: the builder is copied for every block instantiated, and each block would copy the
    // whole sprite table and rule list with it otherwise.
    const auto blockSprites = std::make_shared<const std::vector<Block::MapTileSprite>>(def.blockSprites);
    const auto blockRules = std::make_shared<const std::vector<TriggerEntity::Rule>>(rules);
    // Capturing the two shared pointers makes a copy of the builder cost two reference counts,
    // whatever the size of the tables.
    engine::Templates::RegisterType<Block>("Block", [blockSprites, blockRules](engine::GameObject& object) {
        object.AddComponent<engine::Body>(engine::BodyDef{engine::BodyType::Static});
        object.AddComponent<engine::BoxCollider>().SetFilter(ContactRules::Filter(ContactRules::Party::Block));
        TriggerEntity& trigger = object.AddComponent<TriggerEntity>(*blockRules);
        // The render parts are nested as Anchor, Render, Centre, Aux. Block gets the first two as
        // transforms to place and the last two as the renderers to fill.
        engine::GameObject& anchor = Child(object, "Anchor");
        engine::GameObject& layer = Child(anchor, "Render");
        // The block lays its render layer out from the footprint's corner; sprites draw centred.
        engine::GameObject& centre = Child(layer, "Centre");
        // For a one-cell block with its corner at (0, 0) the sprite's centre lands on (0.5, 0.5),
        // so it covers 0 to 1 both ways. Aux hangs under Centre and shares this shift, so it needs
        // none of its own.
        centre.GetTransform().SetLocalPosition({0.5f, 0.5f, 0.0f});
        auto& main = centre.AddComponent<engine::SpriteRenderer>();
        auto& aux = Child(centre, "Aux").AddComponent<engine::SpriteRenderer>();
        auto& block = object.AddComponent<Block>();
        block.SetConfigsMap(blockSprites);
        block.SetAnchorLayer(&anchor.GetTransform());
        block.SetRenderLayer(&layer.GetTransform());
        block.SetRenderer(&main);
        block.SetAuxRenderer(&aux);
        block.SetTriggerEntity(&trigger);
    });
    // The base fills a box of 4 by 4 cells around its position. Without a units atlas it keeps its
    // collider and dispatcher but is given no sprite.
    engine::Templates::RegisterType<House>("House", [units, rules](engine::GameObject& object) {
        object.AddComponent<engine::Body>(engine::BodyDef{engine::BodyType::Static});
        auto& look = Child(object, "Look").AddComponent<engine::SpriteRenderer>();
        if (units != nullptr) look.SetSprite(units->Find("base"));
        object.AddComponent<engine::BoxCollider>(engine::Vector2{4.0f, 4.0f})
            .SetFilter(ContactRules::Filter(ContactRules::Party::House));
        // The object before the dot is evaluated before the argument, so House is added ahead of
        // its dispatcher here, the reverse of the hero, block and bullet templates.
        object.AddComponent<House>().SetTriggerEntity(&object.AddComponent<TriggerEntity>(rules));
    });
    engine::Templates::RegisterType<BoosterBlock>("BoosterBlock", [](engine::GameObject& object) {
        object.AddComponent<engine::Body>(engine::BodyDef{engine::BodyType::Static});
        // A trigger, so a tank can drive over a booster; its side of 0.8 keeps it clear of the
        // neighbouring cells.
        object.AddComponent<engine::BoxCollider>(engine::Vector2{0.8f, 0.8f}, engine::Vector2{0.0f, 0.0f}, true)
            .SetFilter(ContactRules::Filter(ContactRules::Party::Booster));
        std::vector<BoosterRenderer*> layers;
        // The layers all bear the same name, so a layer is identified by its index in the list,
        // from 0 to LayerCount - 1, and not by a search for its name.
        for (std::size_t i = 0; i < BoosterBlock::LayerCount; ++i) {
            engine::GameObject& layer = Child(object, "Layer");
            auto& renderer = layer.AddComponent<BoosterRenderer>();
            renderer.SetRenderLayer(&Child(layer, "Look"));
            layers.push_back(&renderer);
        }
        object.AddComponent<BoosterBlock>().SetLayers(std::move(layers));
    });
    const auto waterSkins = def.waterSkins;
    engine::Templates::RegisterType<Water>("Water", [waterSkins](engine::GameObject& object) {
        object.AddComponent<Orvane::UpdateComponent>();
        // Water stops tanks like a block; bullets fly over it (it carries no dispatcher).
        object.AddComponent<engine::Body>(engine::BodyDef{engine::BodyType::Static});
        // The Wall party decides what water stops, so a change to that party's filter in
        // ContactRules also changes water.
        object.AddComponent<engine::BoxCollider>().SetFilter(ContactRules::Filter(ContactRules::Party::Wall));
        std::vector<Water::Configs> looks;
        // One child per configured skin, each with its animation and renderer; with no water skins
        // the object still blocks but has no look.
        for (const auto& skin : waterSkins) {
            engine::GameObject& layer = Child(object, "Look");
            auto& renderer = layer.AddComponent<engine::SpriteRenderer>();
            // Just over the background art at -100, and below bullets and effects.
            renderer.SetSortingOrder(-50);
            looks.push_back({skin.skin, &layer.GetTransform(), skin.animation, &renderer});
        }
        object.AddComponent<Water>().SetSkinAndLayers(std::move(looks));
    });
    // Both bullets get the same atlas and rules; the party alone separates what their contact
    // filters let them hit.
    RegisterBullet<CharacterBullet>("CharacterBullet", units, rules, ContactRules::Party::HeroBullet);
    RegisterBullet<MonsterBullet>("MonsterBullet", units, rules, ContactRules::Party::EnemyBullet);
    const float effectSeconds = def.effectSeconds;
    const auto hitFrames = def.hitFrames;
    // The template's name is shorter than its type's, here and for the tank explosion; the factory
    // entries below go by the type.
    engine::Templates::RegisterType<BulletExplosionEffect>("BulletExplosion",
                                                           [effectSeconds, hitFrames](engine::GameObject& object) {
                                                               AddEffect(object, effectSeconds, hitFrames);
                                                               object.AddComponent<BulletExplosionEffect>();
                                                           });
    const auto explosionFrames = def.explosionFrames;
    engine::Templates::RegisterType<TankExplosionEffect>("TankExplosion",
                                                         [effectSeconds, explosionFrames](engine::GameObject& object) {
                                                             AddEffect(object, effectSeconds, explosionFrames);
                                                             object.AddComponent<TankExplosionEffect>();
                                                         });

    // Listed in the order the level has always looked its templates up in.
    auto factory = std::make_shared<Orvane::EntityFactory>();
    factory->Add<BackgroundTilemap>().Add<ForegroundTilemap>().Add<Character>().Add<Block>().Add<House>();
    // Without enemy values neither the templates nor the entries are added, and the factory lists
    // the remaining types. If the enemy skeleton is null this throws, and the templates registered
    // above stay registered although no factory is returned.
    if (def.enemies) {
        EnemyTemplates::Register(*def.enemies);
        factory->Add<Monster>().Add<SpawnEffect>().Add<MonsterDie>();
    }
    factory->Add<BoosterBlock>()
        .Add<Water>()
        .Add<CharacterBullet>()
        .Add<MonsterBullet>()
        .Add<BulletExplosionEffect>()
        .Add<TankExplosionEffect>();
    return factory;
}

}  // namespace App
