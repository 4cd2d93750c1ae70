#pragma once

#include <memory>

#include "core/config/ConfigAsset.h"
#include "gameplay/world/IBulletConfig.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace App {

// A bullet kind authored as an asset ("type": "ScriptableBulletConfig"):
//   {"skin": "FoeGrey", "speed": 9.0, "amount": 1, "damage": 1}
// speed in cells per second, amount the shooter's limit of live bullets; none may be negative.
class ScriptableBulletConfig : public IBulletConfig, public Orvane::ConfigAsset {
public:
    static constexpr std::string_view Tag = "ScriptableBulletConfig";

    [[nodiscard]] BulletSkin Skin() const override { return _skin; }
    void SetSkin(BulletSkin value) { _skin = value; }
    [[nodiscard]] float Speed() const override { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    [[nodiscard]] float Amount() const override { return _amount; }
    void SetAmount(float value) { _amount = value; }
    [[nodiscard]] int Damage() const override { return _damage; }
    void SetDamage(int value) { _damage = value; }

    static std::shared_ptr<Orvane::ConfigAsset> FromJson(const engine::Json& data,
                                                         Orvane::ConfigAssetDatabase& database);

private:
    BulletSkin _skin = BulletSkin::AllyGreen;
    float _speed = 0.0f;
    float _amount = 0.0f;
    int _damage = 0;
};

}  // namespace App
