/*
 * Builds a bullet config from its JSON asset. The reader fills the fields in turn inside a
 * callback run through ConfigReader::With, and the result is returned as the base asset type.
 */
#include "gameplay/world/ScriptableBulletConfig.h"

#include "gameplay/config/ConfigReader.h"
#include "platform/core/Json.h"

namespace App {

std::shared_ptr<Orvane::ConfigAsset> ScriptableBulletConfig::FromJson(const engine::Json& data,
                                                                      Orvane::ConfigAssetDatabase& database) {
    return ConfigReader::With(database, [&](ConfigReader& reader) {
        auto config = std::make_shared<ScriptableBulletConfig>();
        reader.Required(data, "skin", config->_skin);
        // Zero passes for speed and damage, whereas amount must be above zero.
        reader.RequiredNonNegative(data, "speed", config->_speed);
        reader.RequiredPositive(data, "amount", config->_amount);  // a tank with no bullet could never fire
        reader.RequiredNonNegative(data, "damage", config->_damage);
        return std::shared_ptr<Orvane::ConfigAsset>(config);
    });
}

}  // namespace App
