/*
 * Builds one enemy configuration from its JSON object, member by member, through a ConfigReader.
 */
#include "gameplay/enemies/ScriptableMonsterConfig.h"

#include "gameplay/config/ConfigReader.h"
#include "gameplay/enemies/strategies/IBehaviorStrategy.h"
#include "platform/core/Json.h"

namespace App {

std::shared_ptr<Orvane::ConfigAsset> ScriptableMonsterConfig::FromJson(const engine::Json& data,
                                                                       Orvane::ConfigAssetDatabase& database) {
    return ConfigReader::With(database, [&](ConfigReader& reader) {
        // The object is filled and returned without testing the result of any read; reporting a
        // bad member is left to the reader.
        auto config = std::make_shared<ScriptableMonsterConfig>();
        reader.Required(data, "skin", config->_skin);
        // Health must be above zero, while damage and speed may be zero, so an enemy that stands
        // still is valid data.
        reader.RequiredPositive(data, "health", config->_health);
        reader.RequiredNonNegative(data, "damage", config->_damage);
        reader.RequiredNonNegative(data, "speed", config->_speed);
        config->_bulletConfig =
            reader.RequiredAsset<ScriptableBulletConfig>(data, "bulletConfig", ScriptableBulletConfig::Tag);
        config->_behaviorStrategy = reader.RequiredStrategy(data, "behaviorStrategy");
        return std::shared_ptr<Orvane::ConfigAsset>(config);
    });
}

}  // namespace App
