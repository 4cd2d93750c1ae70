/*
 * Keeps the gameplay tuning as one plain struct of authored values and answers the IConfigManager
 * interface from it. Single values and gain lists are read from the struct at the time of the
 * call, while the booster dictionaries are kept in optional members once built. An edit through
 * MutableFields() therefore shows at once in the former, but reaches a dictionary only if it comes
 * before that dictionary's first read.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/config/ConfigAsset.h"
#include "gameplay/config/IConfigManager.h"
#include "platform/core/JsonFwd.h"

namespace Orvane {
class ConfigAssetDatabase;
}

namespace App {

// The gameplay tuning asset ("type": "DefaultConfigManager"). Every member of Fields is required,
// named as in Fields ("initialHeart", "fireDropRate", ...); counts, rates, speeds, times and gains
// may not be negative, and the two percentages may not be above 100.
class DefaultConfigManager : public IConfigManager, public Orvane::ConfigAsset {
public:
    // GameplayConfigLoader::RegisterTypes() ties this tag to FromJson(), and the catalogue asks
    // for it when reading "configManager", so changing it changes the "type" that asset files must
    // carry.
    static constexpr std::string_view Tag = "DefaultConfigManager";

    // The serialised values as designers author them.
    struct Fields {
        float minTimeStep = 0.0f;
        float maxTimeStep = 0.0f;
        float baseMovementSpeed = 0.0f;
        float monsterMovementSpeed = 0.0f;
        float bombExplosionTimeOut = 0.0f;
        int initialHeart = 0;
        int initialDamage = 0;
        int initialNormalFire = 0;
        int initialNormalBomb = 0;
        int initialNormalShield = 0;
        int initialNormalSkate = 0;
        int initialBossFire = 0;
        int initialBossBomb = 0;
        int initialBossShield = 0;
        int initialBossSkate = 0;
        float boosterDropRate = 0.0f;  // percent
        float eggDropRate = 0.0f;      // percent
        float bonusMovementSpeed = 0.0f;
        // This and the drop rates below are relative weights rather than percentages, so they need
        // not add up to 100.
        float fireDropRate = 0.0f;
        float bombDropRate = 0.0f;
        float skateDropRate = 0.0f;
        float shieldDropRate = 0.0f;
        float heartDropRate = 0.0f;
        float clockDropRate = 0.0f;
        float skullDropRate = 0.0f;
        float throughSoftBlockDropRate = 0.0f;
        float throughBombDropRate = 0.0f;
        float damageDropRate = 0.0f;
        float bombPvPDropRate = 0.0f;
        float skatePvPDropRate = 0.0f;
        float shieldPvPDropRate = 0.0f;
        float firePvPDropRate = 0.0f;
        float skullPvPDropRate = 0.0f;
        int fireLimit = 0;
        int bombLimit = 0;
        int skateLimit = 0;
        // Whole seconds only; ShieldDuration() widens the value to float, so 5 is read as 5.0.
        int shieldDuration = 0;  // seconds
        std::vector<int> upgradeAttackGains;
        std::vector<int> upgradeHpGains;
        std::vector<float> upgradeMoveSpeedGains;
    };

    DefaultConfigManager() = default;
    // Stores the values as given without checking them, so the caller must keep the ranges stated
    // for the class.
    explicit DefaultConfigManager(Fields fields) : _fields(std::move(fields)) {}

    [[nodiscard]] const Fields& SerializedFields() const { return _fields; }
    // Changes the serialised values; dictionaries already read keep what they were built with.
    [[nodiscard]] Fields& MutableFields() { return _fields; }

    [[nodiscard]] float MinTimeStep() const override { return _fields.minTimeStep; }
    [[nodiscard]] float MaxTimeStep() const override { return _fields.maxTimeStep; }
    [[nodiscard]] float BaseMovementSpeed() const override { return _fields.baseMovementSpeed; }
    [[nodiscard]] float MonsterMovementSpeed() const override { return _fields.monsterMovementSpeed; }
    [[nodiscard]] float BombExplosionTimeOut() const override { return _fields.bombExplosionTimeOut; }
    [[nodiscard]] const OrderedMap<BoosterType, int>& BaseBoosters() const override;
    [[nodiscard]] const OrderedMap<BoosterType, int>& InitialNormalModeBoosters() const override;
    [[nodiscard]] const OrderedMap<BoosterType, int>& InitialBossModeBoosters() const override;
    // The division happens on read, so the struct keeps the authored percentage: 25 stays 25 in
    // SerializedFields() and is 0.25 here.
    [[nodiscard]] float BoosterDropRate() const override { return _fields.boosterDropRate / 100.0f; }
    [[nodiscard]] float EggDropRate() const override { return _fields.eggDropRate / 100.0f; }
    [[nodiscard]] float BonusMovementSpeed() const override { return _fields.bonusMovementSpeed; }
    [[nodiscard]] const OrderedMap<BoosterType, float>& BoosterDropRates() const override;
    [[nodiscard]] const OrderedMap<BoosterType, float>& BoosterDropRatesPvP() const override;
    [[nodiscard]] const OrderedMap<BoosterType, int>& BoosterLimits() const override;
    [[nodiscard]] float ShieldDuration() const override { return static_cast<float>(_fields.shieldDuration); }
    // Hands out the live list, not a copy: resizing it through MutableFields() invalidates
    // iterators a caller still holds.
    [[nodiscard]] const std::vector<int>& UpgradeAttackGains() const override { return _fields.upgradeAttackGains; }
    [[nodiscard]] const std::vector<int>& UpgradeHpGains() const override { return _fields.upgradeHpGains; }
    [[nodiscard]] const std::vector<float>& UpgradeMoveSpeedGains() const override {
        return _fields.upgradeMoveSpeedGains;
    }

    static std::shared_ptr<Orvane::ConfigAsset> FromJson(const engine::Json& data,
                                                         Orvane::ConfigAssetDatabase& database);

private:
    Fields _fields;
    // Built on first read; the asset is read-only to callers, so caching is not a visible change.
    mutable std::optional<OrderedMap<BoosterType, int>> _baseBoosters;
    // Each dictionary has its own optional and so freezes at its own first read. If the limits are
    // read and then fireLimit and fireDropRate are edited, the limits keep the old value, while
    // drop rates not read yet take the new one. An empty optional means "not built yet"; mutable
    // lets the const getters fill it.
    mutable std::optional<OrderedMap<BoosterType, int>> _initialNormalModeBoosters;
    mutable std::optional<OrderedMap<BoosterType, int>> _initialBossBoosters;
    mutable std::optional<OrderedMap<BoosterType, float>> _boosterDropRates;
    mutable std::optional<OrderedMap<BoosterType, float>> _boosterDropRatesPvP;
    mutable std::optional<OrderedMap<BoosterType, int>> _boosterLimits;
};

}  // namespace App
