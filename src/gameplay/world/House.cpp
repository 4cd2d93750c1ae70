/*
 * Ties the base to its trigger, to the map that holds its wall and to the state service that ends
 * the level. Awake claims the trigger and registers the begin callback, which fetches both
 * services and then builds the wall. TakeDamage later uses the state service fetched there.
 */
#include "gameplay/world/House.h"

#include <array>

#include "core/common/Cell.h"
#include "gameplay/level/IStateManager.h"
#include "gameplay/world/DefaultBlockConfig.h"
#include "gameplay/world/IMapManager.h"
#include "gameplay/world/TriggerEntity.h"
#include "platform/scene/GameObject.h"

namespace App {
namespace {

// Map cells of the wall, whatever the base's own position: the map places the base over cells
// 11 to 14 by 0 to 3.
constexpr std::array<Orvane::Cell, 14> kWallCells{{
    {10, 0},
    {10, 1},
    {10, 2},
    {10, 3},
    {10, 4},
    {11, 4},
    {12, 4},
    {13, 4},
    {14, 4},
    {15, 0},
    {15, 1},
    {15, 2},
    {15, 3},
    {15, 4},
}};

}  // namespace

House::House() = default;
House::~House() = default;

void House::DeclareInjections(Orvane::InjectTable<House>& table) {
    table.Field(&House::_stateManager, "entity").Field(&House::_mapManager, "entity");
}

// A trigger set beforehand wins over the one found on the object. Neither is required: with none,
// the base still wakes and builds its wall.
void House::Awake() {
    if (_triggerEntity == nullptr) {
        _triggerEntity = GetGameObject().GetComponent<TriggerEntity>();
    }
    if (_triggerEntity != nullptr) {
        _triggerEntity->SetOwner(this);
    }
    _observer = AddObserver(Orvane::EntityObserver{[this] { OnBegin(); }, {}});
}

void House::OnBegin() {
    // Must come before the loop: AddProtectWall returns quietly while the map manager is null, so
    // the wall would be missing without any error.
    ServiceLocator().ResolveInjection<House>(*this, "entity");
    for (const Orvane::Cell& cell : kWallCells) {
        AddProtectWall(cell.x, cell.y, TileType::SoftBlock_60);
    }
}

void House::AddProtectWall(int x, int y, TileType type) {
    if (_mapManager == nullptr || _mapManager->GetBlock({x, y}) != nullptr) {
        return;
    }
    // One cell per block, so each wall piece can be destroyed without its neighbours.
    DefaultBlockConfig config;
    config.SetIsDestroyable(true);
    config.SetIsPassable(false);
    config.SetCanDropBooster(false);
    config.SetCanDropExit(false);
    config.SetWidth(1);
    config.SetHeight(1);
    _mapManager->AddBlock(x, y, 0, type, TileType::Blank, config);
}

void House::TakeDamage() {
    if (!IsAlive()) {
        return;
    }
    // Killing before reporting makes a later hit stop at the check above, so one base calls Fail
    // at most once.
    Kill();
    if (_stateManager != nullptr) {
        _stateManager->Fail(FailureReason::Killed);
    }
}

}  // namespace App
