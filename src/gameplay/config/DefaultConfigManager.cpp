/*
 * Reads the game's default numbers from JSON into plain fields and offers groups of them as tables
 * keyed by booster type. FromJson fills the fields of a new manager through a ConfigReader, which
 * records faults while reading goes on. Each table is built from the fields at its first request
 * and then kept, so the fields must be final before a getter is called; a later change would not
 * show in a table already built.
 */
#include "gameplay/config/DefaultConfigManager.h"

#include "gameplay/config/ConfigReader.h"
#include "platform/core/Json.h"

namespace App {

// The table is filled inside a const method, without a lock, so first calls from several threads
// must not overlap. The returned reference points into the manager and must not outlive it. The
// other getters work the same way.
const OrderedMap<BoosterType, int>& DefaultConfigManager::BaseBoosters() const {
    if (!_baseBoosters) {
        _baseBoosters = OrderedMap<BoosterType, int>{
            {BoosterType::Heart, _fields.initialHeart},
            {BoosterType::Damage, _fields.initialDamage},
        };
    }
    return *_baseBoosters;
}

// Holds only what this mode sets for itself. Heart and Damage are in BaseBoosters, so a caller
// that wants all the starting values needs both tables.
const OrderedMap<BoosterType, int>& DefaultConfigManager::InitialNormalModeBoosters() const {
    if (!_initialNormalModeBoosters) {
        _initialNormalModeBoosters = OrderedMap<BoosterType, int>{
            {BoosterType::Fire, _fields.initialNormalFire},
            {BoosterType::Bomb, _fields.initialNormalBomb},
            {BoosterType::Shield, _fields.initialNormalShield},
            {BoosterType::Skate, _fields.initialNormalSkate},
        };
    }
    return *_initialNormalModeBoosters;
}

// Has the same four keys as the normal mode table but takes its numbers from the separate boss
// fields, so changing one mode leaves the other alone.
const OrderedMap<BoosterType, int>& DefaultConfigManager::InitialBossModeBoosters() const {
    if (!_initialBossBoosters) {
        _initialBossBoosters = OrderedMap<BoosterType, int>{
            {BoosterType::Fire, _fields.initialBossFire},
            {BoosterType::Bomb, _fields.initialBossBomb},
            {BoosterType::Shield, _fields.initialBossShield},
            {BoosterType::Skate, _fields.initialBossSkate},
        };
    }
    return *_initialBossBoosters;
}

// The rates are copied as read, neither scaled nor made to add up to 100. A new booster type needs
// a field, a line here and a read in FromJson.
const OrderedMap<BoosterType, float>& DefaultConfigManager::BoosterDropRates() const {
    if (!_boosterDropRates) {
        _boosterDropRates = OrderedMap<BoosterType, float>{
            {BoosterType::Fire, _fields.fireDropRate},
            {BoosterType::Bomb, _fields.bombDropRate},
            {BoosterType::Skate, _fields.skateDropRate},
            {BoosterType::Shield, _fields.shieldDropRate},
            {BoosterType::Heart, _fields.heartDropRate},
            {BoosterType::Clock, _fields.clockDropRate},
            {BoosterType::Skull, _fields.skullDropRate},
            {BoosterType::ThroughSoftBlock, _fields.throughSoftBlockDropRate},
            {BoosterType::ThroughBomb, _fields.throughBombDropRate},
            {BoosterType::Damage, _fields.damageDropRate},
        };
    }
    return *_boosterDropRates;
}

// Covers five types only. Heart, Clock, ThroughSoftBlock, ThroughBomb and Damage have no entry
// here, which is not the same as an entry with rate 0.
const OrderedMap<BoosterType, float>& DefaultConfigManager::BoosterDropRatesPvP() const {
    if (!_boosterDropRatesPvP) {
        _boosterDropRatesPvP = OrderedMap<BoosterType, float>{
            {BoosterType::Bomb, _fields.bombPvPDropRate},     {BoosterType::Skate, _fields.skatePvPDropRate},
            {BoosterType::Shield, _fields.shieldPvPDropRate}, {BoosterType::Fire, _fields.firePvPDropRate},
            {BoosterType::Skull, _fields.skullPvPDropRate},
        };
    }
    return *_boosterDropRatesPvP;
}

// Only these three types have a limit. Shield, for example, has no entry, so code using the table
// must expect absent keys.
const OrderedMap<BoosterType, int>& DefaultConfigManager::BoosterLimits() const {
    if (!_boosterLimits) {
        _boosterLimits = OrderedMap<BoosterType, int>{
            {BoosterType::Fire, _fields.fireLimit},
            {BoosterType::Bomb, _fields.bombLimit},
            {BoosterType::Skate, _fields.skateLimit},
        };
    }
    return *_boosterLimits;
}

// Uses the reader active for this database, or a temporary one that only writes to the console. A
// manager is returned even when members were faulty, so a result that is not null does not prove
// the data was good; the reader's problems tell that.
std::shared_ptr<Orvane::ConfigAsset> DefaultConfigManager::FromJson(const engine::Json& data,
                                                                    Orvane::ConfigAssetDatabase& database) {
    return ConfigReader::With(database, [&](ConfigReader& reader) {
        auto manager = std::make_shared<DefaultConfigManager>();
        Fields& f = manager->_fields;
        // The upper limit is tested only after the value was read successfully, so a missing or
        // negative member gets one fault, not two. 100 passes. 100.5 is reported but stays in the
        // field, since nothing here puts the earlier value back.
        auto percent = [&](std::string_view member, float& value) {
            if (reader.RequiredNonNegative(data, member, value) && value > 100.0f) {
                reader.Report(member, "is a percentage and must not be above 100 (is " +
                                          engine::JsonExcerpt(engine::Json(value)) + ")");
            }
        };
        // The results of these reads are ignored on purpose: a faulty member keeps the default of
        // its field and the next one is still read. Each value is checked alone, so the smallest
        // and largest time step are not compared with each other.
        reader.RequiredNonNegative(data, "minTimeStep", f.minTimeStep);
        reader.RequiredNonNegative(data, "maxTimeStep", f.maxTimeStep);
        reader.RequiredNonNegative(data, "baseMovementSpeed", f.baseMovementSpeed);
        reader.RequiredNonNegative(data, "monsterMovementSpeed", f.monsterMovementSpeed);
        reader.RequiredNonNegative(data, "bombExplosionTimeOut", f.bombExplosionTimeOut);
        // These two feed BaseBoosters; the eight after them feed the normal and boss mode tables.
        reader.RequiredNonNegative(data, "initialHeart", f.initialHeart);
        reader.RequiredNonNegative(data, "initialDamage", f.initialDamage);
        reader.RequiredNonNegative(data, "initialNormalFire", f.initialNormalFire);
        reader.RequiredNonNegative(data, "initialNormalBomb", f.initialNormalBomb);
        reader.RequiredNonNegative(data, "initialNormalShield", f.initialNormalShield);
        reader.RequiredNonNegative(data, "initialNormalSkate", f.initialNormalSkate);
        reader.RequiredNonNegative(data, "initialBossFire", f.initialBossFire);
        reader.RequiredNonNegative(data, "initialBossBomb", f.initialBossBomb);
        reader.RequiredNonNegative(data, "initialBossShield", f.initialBossShield);
        reader.RequiredNonNegative(data, "initialBossSkate", f.initialBossSkate);
        // Only these two are held to 100 at most. The rates per booster type below need only be
        // non-negative, so 250 is a fault for boosterDropRate but accepted for fireDropRate.
        percent("boosterDropRate", f.boosterDropRate);
        percent("eggDropRate", f.eggDropRate);
        reader.RequiredNonNegative(data, "bonusMovementSpeed", f.bonusMovementSpeed);
        reader.RequiredNonNegative(data, "fireDropRate", f.fireDropRate);
        reader.RequiredNonNegative(data, "bombDropRate", f.bombDropRate);
        reader.RequiredNonNegative(data, "skateDropRate", f.skateDropRate);
        reader.RequiredNonNegative(data, "shieldDropRate", f.shieldDropRate);
        reader.RequiredNonNegative(data, "heartDropRate", f.heartDropRate);
        reader.RequiredNonNegative(data, "clockDropRate", f.clockDropRate);
        reader.RequiredNonNegative(data, "skullDropRate", f.skullDropRate);
        reader.RequiredNonNegative(data, "throughSoftBlockDropRate", f.throughSoftBlockDropRate);
        reader.RequiredNonNegative(data, "throughBombDropRate", f.throughBombDropRate);
        reader.RequiredNonNegative(data, "damageDropRate", f.damageDropRate);
        // The PvP rates are separate required members. Leaving one out is a fault and does not
        // fall back to the rate of the same booster above.
        reader.RequiredNonNegative(data, "bombPvPDropRate", f.bombPvPDropRate);
        reader.RequiredNonNegative(data, "skatePvPDropRate", f.skatePvPDropRate);
        reader.RequiredNonNegative(data, "shieldPvPDropRate", f.shieldPvPDropRate);
        reader.RequiredNonNegative(data, "firePvPDropRate", f.firePvPDropRate);
        reader.RequiredNonNegative(data, "skullPvPDropRate", f.skullPvPDropRate);
        // Zero is accepted for the limits, as for the other members read this way.
        reader.RequiredNonNegative(data, "fireLimit", f.fireLimit);
        reader.RequiredNonNegative(data, "bombLimit", f.bombLimit);
        reader.RequiredNonNegative(data, "skateLimit", f.skateLimit);
        reader.RequiredNonNegative(data, "shieldDuration", f.shieldDuration);
        reader.RequiredNonNegative(data, "upgradeAttackGains", f.upgradeAttackGains);
        reader.RequiredNonNegative(data, "upgradeHpGains", f.upgradeHpGains);
        reader.RequiredNonNegative(data, "upgradeMoveSpeedGains", f.upgradeMoveSpeedGains);
        // No getter has run on the manager yet, so its tables will be built from the values read
        // above.
        return std::shared_ptr<Orvane::ConfigAsset>(manager);
    });
}

}  // namespace App
