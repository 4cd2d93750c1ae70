/*
 * Keeps one map from tag to factory, which Register writes and Find reads.
 */
#include "gameplay/enemies/strategies/BehaviorStrategyRegistry.h"

#include "platform/core/Json.h"

#include <map>

namespace App {
namespace {

// Built on the first call, so it exists whenever a registration runs. std::less<> lets Find search
// by string_view without making a string.
std::map<std::string, BehaviorStrategyRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, BehaviorStrategyRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void BehaviorStrategyRegistry::Register(std::string tag, Factory factory) {
    Factories()[std::move(tag)] = std::move(factory);
}

bool BehaviorStrategyRegistry::IsRegistered(std::string_view tag) { return Find(tag) != nullptr; }

const BehaviorStrategyRegistry::Factory* BehaviorStrategyRegistry::Find(std::string_view tag) {
    auto& factories = Factories();
    auto it = factories.find(tag);
    // An empty factory counts as unregistered, so a returned pointer can be called.
    return it == factories.end() || !it->second ? nullptr : &it->second;
}

}  // namespace App
