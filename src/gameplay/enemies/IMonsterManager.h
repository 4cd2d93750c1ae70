#pragma once

#include <memory>
#include <string_view>

#include "core/observers/ObserverManager.h"
#include "gameplay/enemies/IMonsterConfig.h"
#include "gameplay/enemies/MonsterObserver.h"
#include "gameplay/enemies/MonsterSkin.h"

namespace App {

// The enemy side of a level: the spawn queue and the enemies' configurations. A service of the
// level locator; also the registry of MonsterObserver records.
class IMonsterManager : public virtual Orvane::IObserverManager<MonsterObserver> {
public:
    using ServiceInterface = IMonsterManager;
    static constexpr std::string_view ServiceName = "App.IMonsterManager";

    ~IMonsterManager() override = default;

    // A fresh configuration for one enemy of skin, with its own clone of the behaviour strategy.
    [[nodiscard]] virtual std::shared_ptr<IMonsterConfig> CreateConfig(MonsterSkin skin) = 0;
    // Replaces the spawn queue with the level's enemies and brings the first ones in.
    virtual void SetMonsters(const MonsterCounts& monsters) = 0;
    // Cancels every pending retry.
    virtual void Clear() = 0;
};

}  // namespace App
