/*
 * Registers one factory for each strategy tag. A factory reads its settings through the
 * ConfigReader and returns a template built without a service locator; CloneWith later takes the
 * locator to make a working copy. The composite factory goes back to the reader for its items, so
 * strategies can nest.
 */
#include "gameplay/enemies/strategies/BehaviorStrategies.h"

#include <memory>
#include <vector>

#include "gameplay/config/ConfigReader.h"
#include "gameplay/enemies/strategies/AttackStrategy.h"
#include "gameplay/enemies/strategies/BehaviorStrategyRegistry.h"
#include "gameplay/enemies/strategies/BounceStrategy.h"
#include "gameplay/enemies/strategies/ChaseStrategy.h"
#include "gameplay/enemies/strategies/CompositeStrategy.h"
#include "gameplay/enemies/strategies/RandomMoveStrategy.h"
#include "gameplay/enemies/strategies/SpawnStrategy.h"
#include "platform/core/Json.h"

namespace App {
namespace {

// Serves strategies whose constructor takes the direction interval and then the shoot interval.
// Both are floats, so swapped arguments would still compile.
template <class T>
std::shared_ptr<IBehaviorStrategy> ReadMover(const engine::Json& data, ConfigReader& reader) {
    float changeDirectionInterval = 0.0f;
    float shootInterval = 0.0f;
    reader.RequiredNonNegative(data, "changeDirectionInterval", changeDirectionInterval);
    reader.RequiredNonNegative(data, "shootInterval", shootInterval);
    return std::make_shared<T>(changeDirectionInterval, shootInterval);
}

}  // namespace

void BehaviorStrategies::RegisterAll() {
    BehaviorStrategyRegistry::Register("AttackStrategy", [](const engine::Json& data, ConfigReader& reader) {
        float interval = 0.0f;
        reader.RequiredNonNegative(data, "attackInterval", interval);
        return std::shared_ptr<IBehaviorStrategy>(std::make_shared<AttackStrategy>(interval));
    });
    BehaviorStrategyRegistry::Register("BounceStrategy", &ReadMover<BounceStrategy>);
    BehaviorStrategyRegistry::Register("RandomMoveStrategy", &ReadMover<RandomMoveStrategy>);
    // Has no settings, so both arguments are ignored.
    BehaviorStrategyRegistry::Register("ChaseStrategy", [](const engine::Json&, ConfigReader&) {
        return std::shared_ptr<IBehaviorStrategy>(std::make_shared<ChaseStrategy>());
    });
    BehaviorStrategyRegistry::Register("SpawnStrategy", [](const engine::Json& data, ConfigReader& reader) {
        float interval = 0.0f;
        MonsterSkin skin = MonsterSkin::Grey;
        reader.RequiredNonNegative(data, "spawnInterval", interval);
        // The kind is checked further only if it was read; otherwise the Grey default would be
        // checked in place of the bad value.
        if (reader.Required(data, "spawnSkin", skin)) {
            reader.NeedMonsterSkin("spawnSkin", skin);
        }
        return std::shared_ptr<IBehaviorStrategy>(std::make_shared<SpawnStrategy>(interval, skin));
    });
    BehaviorStrategyRegistry::Register("CompositeStrategy", [](const engine::Json& data, ConfigReader& reader) {
        std::vector<std::shared_ptr<IBehaviorStrategy>> strategies;
        // A null result means there is no usable array, and the composite is then built empty.
        if (const engine::Json* items = reader.RequiredArray(data, "items")) {
            for (std::size_t i = 0; i < items->size(); ++i) {
                // An item that gives null is left out, so the list holds no null pointers and may
                // be shorter than the data: three items with a bad second one give two strategies.
                // The path uses the index in the data, not in the list.
                if (auto item = reader.ReadStrategy((*items)[i], reader.ElementPath("items", i))) {
                    strategies.push_back(std::move(item));
                }
            }
        }
        return std::shared_ptr<IBehaviorStrategy>(std::make_shared<CompositeStrategy>(std::move(strategies)));
    });
}

}  // namespace App
