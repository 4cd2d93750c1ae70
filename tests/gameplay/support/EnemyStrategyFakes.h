#pragma once

// Fakes for behaviour strategies: a map whose movement test is a rule of the test, a tank model
// that records what a strategy asks of it, and a scripted random source.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/common/MoveDirection.h"
#include "core/observers/ObserverManager.h"
#include "core/random/IRandomManager.h"
#include "gameplay/enemies/IMonster.h"
#include "gameplay/world/IMapManager.h"

namespace App::EnemyStrategyTesting {

class FakeMap final : public IMapManager, public Orvane::ObserverManager<MapObserver> {
public:
    // The movement test; free everywhere unless set.
    std::function<bool(engine::Vector2)> canGoto;
    std::map<std::pair<int, int>, TileType> tiles;
    mutable int tests = 0;

    int Width() const override { return 26; }
    void SetWidth(int) override {}
    int Height() const override { return 26; }
    void SetHeight(int) override {}
    void SetTile(int x, int y, std::optional<TileType> type, Orvane::Entity*) override {
        if (type) {
            tiles[{x, y}] = *type;
        } else {
            tiles.erase({x, y});
        }
    }
    std::optional<MapTile> GetTile(int x, int y) const override {
        auto found = tiles.find({x, y});
        if (found == tiles.end()) {
            return std::nullopt;
        }
        return MapTile{found->second, nullptr};
    }
    Orvane::Entity* AddBlock(int, int, int, TileType, TileType, const IBlockConfig&) override { return nullptr; }
    Orvane::Entity* AddBoosterBlock(int, int, BoosterType) override { return nullptr; }
    Block* GetBlock(Orvane::Cell) const override { return nullptr; }
    void Clear() override {}
    int AddMatrixBlock(int, int, int, float) override { return 0; }
    void RemoveMatrixBlock(int) override {}
    bool CanGoto(engine::Vector2 p) const override {
        ++tests;
        return !canGoto || canGoto(p);
    }
};

// Answers the queued values in turn (then 0), recording each call's range.
class ScriptedRandom final : public Orvane::IRandomManager {
public:
    std::deque<int> values;
    std::vector<std::pair<int, int>> calls;

    int RandomInt(int from, int to) override {
        calls.emplace_back(from, to);
        if (values.empty()) {
            return from;
        }
        const int value = values.front();
        values.pop_front();
        return value;
    }
    float RandomFloat(float from, float) override { return from; }
};

// A tank model that turns toward each change of position as the real one does. SpawnMonster
// keeps its completion until the test finishes or drops it.
class FakeMonster final : public IMonster {
public:
    engine::Vector2 position{5.0f, 5.0f};
    Orvane::MoveDirection direction = Orvane::MoveDirection::Left;
    float speed = 1.0f;
    bool attacking = false;
    bool spawning = false;
    int attacks = 0;
    int spawns = 0;
    std::function<void()> spawnComplete;

    float Speed() const override { return speed; }
    engine::Vector2 Position() const override { return position; }
    void SetPosition(engine::Vector2 value) override {
        const engine::Vector2 d = value - position;
        if (d.x * d.x + d.y * d.y >= 1e-10f) {
            direction = Orvane::MoveDirectionExtensions::ToMoveDirection(d).value_or(Orvane::MoveDirection::Down);
        }
        position = value;
    }
    Orvane::MoveDirection Direction() const override { return direction; }
    void SetDirection(Orvane::MoveDirection value) override { direction = value; }
    bool IsAttacking() const override { return attacking; }
    void Attack(std::function<void()> onComplete) override {
        ++attacks;
        if (onComplete) {
            onComplete();
        }
    }
    bool IsSpawningMonster() const override { return spawning; }
    void SpawnMonster(std::function<void()> onComplete) override {
        if (spawning) {
            return;
        }
        ++spawns;
        spawning = true;
        spawnComplete = std::move(onComplete);
    }
    // The spawn animation ends.
    void FinishSpawn() {
        spawning = false;
        if (auto complete = std::exchange(spawnComplete, nullptr)) {
            complete();
        }
    }
};

}  // namespace App::EnemyStrategyTesting
