#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/JsonFwd.h"

namespace App {

class ConfigReader;
class IBehaviorStrategy;

// The kinds of behaviour strategy that enemy configuration assets may hold, by "type" tag. A
// strategy is written inline in its asset: {"type": "AttackStrategy", "attackInterval": 1.5}.
// Each kind registers a factory that reads its settings through the reader (which records the
// faults with file and member) and answers the template object; kinds must be registered before
// the gameplay configuration is loaded. Main thread only.
class BehaviorStrategyRegistry {
public:
    using Factory = std::function<std::shared_ptr<IBehaviorStrategy>(const engine::Json& data, ConfigReader& reader)>;

    // A later registration of a tag replaces the earlier one.
    static void Register(std::string tag, Factory factory);
    [[nodiscard]] static bool IsRegistered(std::string_view tag);
    // The factory of tag, or nullptr. Valid until tag is registered again.
    [[nodiscard]] static const Factory* Find(std::string_view tag);
};

}  // namespace App
