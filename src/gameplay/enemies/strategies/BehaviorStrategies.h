#pragma once

namespace App {

// The game's behaviour strategy kinds as configuration data, by "type" tag:
//   {"type": "AttackStrategy", "attackInterval": 1.5}
//   {"type": "BounceStrategy", "changeDirectionInterval": 2.0, "shootInterval": 1.5}
//   {"type": "RandomMoveStrategy", "changeDirectionInterval": 2.5, "shootInterval": 2.0}
//   {"type": "ChaseStrategy"}
//   {"type": "SpawnStrategy", "spawnSkin": "Grey", "spawnInterval": 8.0}
//   {"type": "CompositeStrategy", "items": [<strategy>, ...]}
// Intervals are seconds and must not be negative; a spawn kind must have an enemy
// configuration of its own (checked by the loader once everything is read). A fault is recorded
// by the reader against its member and fails the load; the strategy is still built from the
// members that were read, so one fault is reported once.
struct BehaviorStrategies {
    // Registers every kind with BehaviorStrategyRegistry; call before the gameplay
    // configuration is loaded. Registering again is harmless.
    static void RegisterAll();
};

}  // namespace App
