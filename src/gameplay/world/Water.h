#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/common/EnumNames.h"
#include "core/observers/ObserverHandle.h"
#include "core/services/InjectTable.h"
#include "kit/entity/Entity.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace App {

class ISpriteAnimatorConfig;

// An animated water tile: it only draws, one flipbook per skin, advanced by each fixed step.
// The object needs an UpdateComponent.
class Water : public Orvane::Entity {
    ORVANE_ENTITY(Water, Orvane::Entity)

public:
    enum class WaterSkin : std::int32_t {
        Skin63 = 0,
        Skin64 = 1,
        Skin364 = 2,
        Skin365 = 3,
        Skin52 = 4,
        Skin60 = 5,
        Skin61 = 6,
    };

    // One look: its layer (a child of this object), flipbook and renderer.
    struct Configs {
        WaterSkin Skin = WaterSkin::Skin63;
        engine::Transform* Layer = nullptr;
        std::shared_ptr<const ISpriteAnimatorConfig> AnimConfig;
        engine::SpriteRenderer* SpriteRenderer = nullptr;
    };

    Water();
    ~Water() override;

    // Template value.
    void SetSkinAndLayers(std::vector<Configs> skinAndLayers) { _skinAndLayers = std::move(skinAndLayers); }

    [[nodiscard]] WaterSkin Skin() const { return _skin; }
    // Shows only the layers of that skin and animates its flipbook.
    void SetSkin(WaterSkin skin);

    // Seconds since the water began.
    [[nodiscard]] float Time() const { return _time; }

    static void DeclareInjections(Orvane::InjectTable<Water>& table);

protected:
    void Awake() override;

private:
    void OnBegin();
    void Step(float delta);
    void ShowAt(float time);

    std::vector<Configs> _skinAndLayers;
    float _time = 0.0f;
    WaterSkin _skin = WaterSkin::Skin63;
    std::shared_ptr<const ISpriteAnimatorConfig> _config;
    engine::SpriteRenderer* _spriteRenderer = nullptr;
    // The frame last given to _spriteRenderer; only this water sets it.
    const engine::Sprite* _shown = nullptr;
    bool _hasShown = false;
    // The times over which the flipbook answers _shown: most steps fall inside and ask nothing.
    float _shownFrom = 0.0f;
    float _shownUntil = 0.0f;
    Orvane::ObserverHandlePtr _observer;
};

inline constexpr std::array<EnumName<Water::WaterSkin>, 7> WaterSkinNames{{
    {Water::WaterSkin::Skin63, "Skin63"},
    {Water::WaterSkin::Skin64, "Skin64"},
    {Water::WaterSkin::Skin364, "Skin364"},
    {Water::WaterSkin::Skin365, "Skin365"},
    {Water::WaterSkin::Skin52, "Skin52"},
    {Water::WaterSkin::Skin60, "Skin60"},
    {Water::WaterSkin::Skin61, "Skin61"},
}};

[[nodiscard]] inline std::string ToString(Water::WaterSkin value) { return EnumToString(WaterSkinNames, value); }
inline bool TryParse(std::string_view name, Water::WaterSkin& value) {
    if (auto parsed = EnumFromString(WaterSkinNames, name)) {
        value = *parsed;
        return true;
    }
    return false;
}

}  // namespace App
