/*
 * Registers, under the type name used in the configuration, a function that builds each behaviour
 * strategy from its JSON. These functions share one contract: the fields are read through the
 * ConfigReader, and a null pointer is returned when a needed one fails. CompositeStrategy goes
 * back through the reader for its items, so strategies can nest. RegisterAll has to run before a
 * strategy is looked up by one of these names.
 */
#include "gameplay/BehaviorStrategies.h"

#include <memory>
#include <vector>

#include "gameplay/AttackStrategy.h"
#include "gameplay/BehaviorStrategyRegistry.h"
#include "gameplay/BounceStrategy.h"
#include "gameplay/ChaseStrategy.h"
#include "gameplay/CompositeStrategy.h"
#include "gameplay/ConfigReader.h"
#include "gameplay/RandomMoveStrategy.h"
#include "gameplay/SpawnStrategy.h"

namespace App {
namespace {

// Serves the strategies built from the same two intervals. T must take them in this order,
// direction change first; both are floats, so a swap would compile unnoticed.
template <class T>
std::shared_ptr<IBehaviorStrategy> ReadMover(const engine::Json& data, ConfigReader& reader) {
    float changeDirectionInterval = 0.0f;
    float shootInterval = 0.0f;
    bool ok = reader.RequiredNonNegative(data, "changeDirectionInterval", changeDirectionInterval);
    // The read stands before ok, so the second field is still checked when the first has failed.
    ok = reader.RequiredNonNegative(data, "shootInterval", shootInterval) && ok;
    return ok ? std::make_shared<T>(changeDirectionInterval, shootInterval) : nullptr;
}

}  // namespace

void BehaviorStrategies::RegisterAll() {
    // The explicit shared_ptr type gives both branches of the conditional, and so the lambda, the
    // interface pointer as their type.
    BehaviorStrategyRegistry::Register("AttackStrategy", [](const engine::Json& data, ConfigReader& reader) {
        float interval = 0.0f;
        return reader.RequiredNonNegative(data, "attackInterval", interval)
                   ? std::shared_ptr<IBehaviorStrategy>(std::make_shared<AttackStrategy>(interval))
                   : nullptr;
    });
    BehaviorStrategyRegistry::Register("BounceStrategy", &ReadMover<BounceStrategy>);
    BehaviorStrategyRegistry::Register("RandomMoveStrategy", &ReadMover<RandomMoveStrategy>);
    // Takes no settings, so its data is ignored and the result is never null.
    BehaviorStrategyRegistry::Register("ChaseStrategy", [](const engine::Json&, ConfigReader&) {
        return std::shared_ptr<IBehaviorStrategy>(std::make_shared<ChaseStrategy>());
    });
    BehaviorStrategyRegistry::Register("SpawnStrategy", [](const engine::Json& data, ConfigReader& reader) {
        float interval = 0.0f;
        MonsterSkin skin = MonsterSkin::Grey;
        bool ok = reader.RequiredNonNegative(data, "spawnInterval", interval);
        // Grey is only a starting value: when the skin cannot be read, ok turns false and no
        // strategy is made with it. NeedMonsterSkin is told only of a skin that was read.
        if (reader.Required(data, "spawnSkin", skin)) {
            reader.NeedMonsterSkin("spawnSkin", skin);
        } else {
            ok = false;
        }
        return ok ? std::shared_ptr<IBehaviorStrategy>(std::make_shared<SpawnStrategy>(interval, skin)) : nullptr;
    });
    BehaviorStrategyRegistry::Register("CompositeStrategy", [](const engine::Json& data, ConfigReader& reader) {
        const engine::Json* items = reader.RequiredArray(data, "items");
        if (items == nullptr) {
            return std::shared_ptr<IBehaviorStrategy>();
        }
        std::vector<std::shared_ptr<IBehaviorStrategy>> strategies;
        bool ok = true;
        // The loop goes on after a failed item so that the later ones are read too. With three
        // items and a null second one, ok turns false at index 1 and stays so; the null is stored,
        // but the whole list is then dropped.
        for (std::size_t i = 0; i < items->size(); ++i) {
            auto item = reader.ReadStrategy((*items)[i], reader.ElementPath("items", i));
            ok = item != nullptr && ok;
            strategies.push_back(std::move(item));
        }
        return ok ? std::shared_ptr<IBehaviorStrategy>(std::make_shared<CompositeStrategy>(std::move(strategies))) : nullptr;
    });
}

}  // namespace App
