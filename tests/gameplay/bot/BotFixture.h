#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/common/Cell.h"
#include "core/observers/ObserverManager.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/PhysicsConfig.h"
#include "kit/grid/Matrix.h"
#include "kit/grid/MatrixExtensions.h"
#include "kit/paths/IPathFinder.h"
#include "kit/paths/ITarget.h"

namespace BotTest {

using engine::Vector2;
using Orvane::Cell;

// A level's path matrix in miniature: every cell has its ground entry (mask 2, cost 1); walls
// (mask 4) and danger entries (mask 2, cost 90) are added on top.
class SmallMap {
public:
    SmallMap(int width, int height) : matrix(width, height) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                Orvane::MatrixExtensions::AddBlock(matrix, x, y, App::PhysicsConfig::GroundMask,
                                                   App::PhysicsConfig::GroundCost);
            }
        }
    }
    void Wall(int x, int y) { Orvane::MatrixExtensions::AddBlock(matrix, x, y, App::PhysicsConfig::BlockMask, 0.0f); }
    void Danger(int x, int y) {
        Orvane::MatrixExtensions::AddBlock(matrix, x, y, App::PhysicsConfig::GroundMask,
                                           App::PhysicsConfig::PossibleFallBlockCost);
    }

    Orvane::Matrix matrix;
};

// A target standing wherever the test puts it.
class MovableTarget final : public Orvane::ITarget {
public:
    explicit MovableTarget(Vector2 position) : position(position) {}
    Vector2 Position() override { return position; }
    Vector2 position;
};

// A path finder that records every search and reaches only the destinations it was given a
// trace for.
class ScriptedPathFinder final : public Orvane::IPathFinder {
public:
    void Process(Vector2 source, std::span<const Cell> destinations) override {
        for (const Cell& destination : destinations) {
            searches.emplace_back(source, destination);
        }
        _source = source;
    }
    float GetCost(Cell) override { throw std::out_of_range("no costs"); }
    std::optional<Orvane::Path> Trace(Cell position) override {
        if (reachable.contains(position)) {
            return Orvane::Path{_source, Vector2{static_cast<float>(position.x), static_cast<float>(position.y)}};
        }
        return std::nullopt;
    }

    std::vector<Cell> Destinations() const {
        std::vector<Cell> cells;
        for (const auto& search : searches) cells.push_back(search.second);
        return cells;
    }

    struct CellLess {
        bool operator()(const Cell& a, const Cell& b) const { return std::pair(a.x, a.y) < std::pair(b.x, b.y); }
    };
    std::set<Cell, CellLess> reachable;
    std::vector<std::pair<Vector2, Cell>> searches;

private:
    Vector2 _source;
};

// The map manager as the bomb finder sees it: only GetBlock matters.
class BlockMap final : public App::IMapManager, public Orvane::ObserverManager<App::MapObserver> {
public:
    using Orvane::ObserverManager<App::MapObserver>::AddObserver;
    using Orvane::ObserverManager<App::MapObserver>::DispatchEvent;

    int Width() const override { return 0; }
    void SetWidth(int) override {}
    int Height() const override { return 0; }
    void SetHeight(int) override {}
    void SetTile(int, int, std::optional<App::TileType>, Orvane::Entity*) override {}
    std::optional<App::MapTile> GetTile(int, int) const override { return std::nullopt; }
    Orvane::Entity* AddBlock(int, int, int, App::TileType, App::TileType, const App::IBlockConfig&) override {
        return nullptr;
    }
    Orvane::Entity* AddBoosterBlock(int, int, App::BoosterType) override { return nullptr; }
    // A stand-in address for "a block is here": the finders only compare it with null.
    App::Block* GetBlock(Cell cell) const override {
        return blocks.contains(cell) ? reinterpret_cast<App::Block*>(const_cast<char*>(&_marker)) : nullptr;
    }
    void Clear() override {}
    int AddMatrixBlock(int, int, int, float) override { return 0; }
    void RemoveMatrixBlock(int) override {}
    bool CanGoto(Vector2) const override { return true; }

    std::set<Cell, ScriptedPathFinder::CellLess> blocks;

private:
    char _marker = 0;
};

}  // namespace BotTest
