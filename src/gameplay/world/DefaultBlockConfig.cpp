/*
 * Builds a block description from its JSON form: the reader made by ConfigReader::With copies each
 * key into a fresh object, which is handed back as the shared base asset type. No key is optional.
 */
#include "gameplay/world/DefaultBlockConfig.h"

#include "gameplay/config/ConfigReader.h"
#include "platform/core/Json.h"

namespace App {

std::shared_ptr<Orvane::ConfigAsset> DefaultBlockConfig::FromJson(const engine::Json& data,
                                                                  Orvane::ConfigAssetDatabase& database) {
    return ConfigReader::With(database, [&](ConfigReader& reader) {
        auto config = std::make_shared<DefaultBlockConfig>();
        reader.Required(data, "skin", config->Skin);
        reader.Required(data, "isDestroyable", config->_isDestroyable);
        reader.Required(data, "isPassable", config->_isPassable);
        reader.Required(data, "canDropBooster", config->_canDropBooster);
        reader.Required(data, "canDropExit", config->_canDropExit);
        // The members start at 0, which is no usable size, so both dimensions go through the
        // positive check rather than the plain one.
        reader.RequiredPositive(data, "width", config->_width);
        reader.RequiredPositive(data, "height", config->_height);
        return std::shared_ptr<Orvane::ConfigAsset>(config);
    });
}

}  // namespace App
