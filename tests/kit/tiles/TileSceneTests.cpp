/*
 * Runs a small two-layer map through the tile pipeline and checks what comes out: moved objects,
 * created entities and the tiles left over. A TileManager is built over a Tilemap and answers
 * tiles by cell, a SingleTileProcessor offers them to pairs of filter and handler, and a tile that
 * a handler takes is gone from the manager afterwards. Cells are counted from the lowest used
 * corner, so map cell (1, 1) is read back as (0, 0). Handlers that need services find them in the
 * ServiceLocator passed to Process, so these have to be provided before that call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "kit/entity/Entity.h"
#include "kit/entity/EntityFactory.h"
#include "kit/entity/EntityManager.h"
#include "kit/entity/PoolManager.h"
#include "kit/tiles/EntityHandler.h"
#include "kit/tiles/ITileProcessor.h"
#include "kit/tiles/SingleTileHandler.h"
#include "kit/tiles/SingleTileProcessor.h"
#include "kit/tiles/TileFilter.h"
#include "kit/tiles/TileManager.h"
#include "kit/tiles/TileUtils.h"
#include "kit/tiles/Tilemap.h"
#include "kit/tiles/TilesetOffset.h"
#include "kit/tiles/TransformHandler.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/physics/Body.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/tilemap/TileCodec.h"
#include "platform/tilemap/Tileset.h"
#include "support/ProcessState.h"

using namespace Orvane;
using engine::TileCodec;

namespace {

class Tank : public Entity {
    ORVANE_ENTITY(Tank, Entity)
public:
    std::vector<std::string> seenAtInit;
};

class TileSceneTest : public testsupport::ProcessTest {
protected:
    // A map of two layers over one tileset at offset 40: local 2 at (1, 1) on both layers, and
    // local 3 flipped x at (2, 1) on the second.
    Tilemap& MakeTilemap() {
        auto tileset = std::make_shared<engine::Tileset>("props", 41, 64);
        engine::TilemapGroup group;
        group.AddTileset(tileset);
        auto& lower = group.AddLayer("lower", tileset);
        lower.SetBounds({0, 0, 6, 6});
        lower.SetWord(1, 1, TileCodec::Encode(2));
        // This layer gets no explicit bounds; writing the words is enough for both its tiles to be
        // found later.
        auto& upper = group.AddLayer("upper", tileset);
        upper.SetWord(1, 1, TileCodec::Encode(2));
        upper.SetWord(2, 1, TileCodec::Encode(3, 0, true));
        // Offsets are looked up by tileset name. With 40 for "props", local 2 becomes tile 42 and
        // local 3 becomes 43, the numbers the filters and the error text use.
        auto offsets = std::make_shared<TilesetOffset>(std::vector<TilesetOffset::Data>{{"props", 40}});
        return engine::GameObject::Create("map").AddComponent<Tilemap>(std::move(group), offsets);
    }

    ServiceLocator locator;
};

TEST_F(TileSceneTest, TilemapComponentAnswersItsLayersAndVerifiesDuplicates) {
    Tilemap& tilemap = MakeTilemap();
    ASSERT_EQ(tilemap.Tilemaps().size(), 2u);
    EXPECT_EQ(tilemap.Tilemaps()[1]->Name(), "upper");
    EXPECT_FALSE(tilemap.CanOptimizeMap());
    EXPECT_EQ(&tilemap.Group(), tilemap.SharedGroup().get());

    engine::ConsoleCapture console;
    tilemap.Verify();
    // The two copies of tile 42 in map cell (1, 1) give one error, not one per layer, and it names
    // the shifted cell [0, 0].
    ASSERT_EQ(console.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(console.Lines()[0].text, "Duplicate tile: 42 [0, 0]");

    // Shrinking works when called directly, although CanOptimizeMap answered false above. The
    // lower layer goes from 6 by 6 to its one used cell, {1, 1, 1, 1}.
    tilemap.OptimizeMap();
    for (engine::TilemapLayer* layer : tilemap.Tilemaps()) {
        EXPECT_TRUE(layer->AutoShrink());
        EXPECT_EQ(layer->Bounds(), layer->UsedBounds());
    }
    EXPECT_EQ(tilemap.Tilemaps()[0]->Bounds(), (engine::CellBounds{1, 1, 1, 1}));

    tilemap.SetGroup(nullptr);
    EXPECT_TRUE(tilemap.Tilemaps().empty());
}

TEST_F(TileSceneTest, TransformHandlerPlacesAndTurnsItsObjectAndItsBody) {
    Tilemap& tilemap = MakeTilemap();
    engine::GameObject& marker = engine::GameObject::Create("marker");
    marker.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.25f});
    engine::Body& body = marker.AddComponent<engine::Body>();

    TileManager manager(tilemap);
    // The processor's cell shifts the result: the flipped tile at (1, 0) plus (4, 7) lands at (5,
    // 7). Filter 43 leaves both copies of 42 alone.
    SingleTileProcessor processor(
        std::make_shared<SingleTileHandler>(SingleTileHandler::FilterHandlers{
            {std::make_shared<TileFilter>(TileFilter{43}), std::make_shared<TransformHandler>(marker.GetTransform())}}),
        Cell{4, 7});
    TileProcessorExtensions::Process(processor, locator, manager);

    const engine::Vector3 position = marker.GetTransform().LocalPosition();
    // The depth of 0.25 set beforehand survives, since placing a tile changes x and y but not z.
    EXPECT_EQ(position, (engine::Vector3{5.0f, 7.0f, 0.25f}));
    EXPECT_EQ(marker.GetTransform().LocalRotationZ(), 180.0f);
    // The body is read without a physics step in between, so it must have been moved and turned
    // along with the transform.
    EXPECT_EQ(body.Position(), (engine::Vector2{5.0f, 7.0f}));
    EXPECT_FLOAT_EQ(body.Rotation(), 180.0f);
    EXPECT_TRUE(manager.GetTileData(1, 0).empty());
    EXPECT_EQ(manager.GetTileData(0, 0).size(), 2u);

    GridInfo big{2, 3, 0.5f};
    // The position is the cell times the third number of the grid info: 2 * 0.5 = 1 and 3 * 0.5 =
    // 1.5.
    TileUtils::ApplyPosition(marker.GetTransform(), big);
    EXPECT_EQ(marker.GetTransform().LocalPosition(), (engine::Vector3{1.0f, 1.5f, 0.25f}));
}

TEST_F(TileSceneTest, EntityHandlerCreatesPlacedAndTurnedEntitiesBeforeTheyBegin) {
    engine::Templates::RegisterType<Tank>("Tank", [](engine::GameObject& object) { object.AddComponent<Tank>(); });
    auto factory = std::make_shared<EntityFactory>();
    factory->Add<Tank>();
    auto entities = std::make_shared<EntityManager>(locator, std::make_shared<PoolManager>(factory), 1.0f / 60.0f,
                                                    0.001f, std::vector<const Internal::ClassInfo*>{});

    Tilemap& tilemap = MakeTilemap();
    std::vector<engine::Vector3> placed;
    auto handler = std::make_shared<EntityHandler<Tank>>(90.0f, [&placed](Tank& tank) {
        EXPECT_FALSE(tank.IsAlive());  // placed before it begins
        placed.push_back(tank.GetTransform().LocalPosition());
    });
    SingleTileProcessor processor(std::make_shared<SingleTileHandler>(
        SingleTileHandler::FilterHandlers{{std::make_shared<TileFilter>(TileFilter{42, 43}), handler}}));

    TileManager manager(tilemap);
    EXPECT_THROW(TileProcessorExtensions::Process(processor, locator, manager), Exception);  // no manager yet

    ServiceLocatorExtensions::Provide(locator, std::static_pointer_cast<IEntityManager>(entities));
    // A new TileManager gives this run the full set of tiles, whatever the failed run did to the
    // first one.
    TileManager fresh(tilemap);
    TileProcessorExtensions::Process(processor, locator, fresh);

    const auto& tanks = entities->FindEntities<Tank>();
    ASSERT_EQ(tanks.size(), 2u);
    EXPECT_EQ(placed, (std::vector<engine::Vector3>{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}));
    EXPECT_EQ(tanks[0]->GetTransform().LocalRotationZ(), 90.0f);
    EXPECT_EQ(tanks[1]->GetTransform().LocalRotationZ(), 270.0f);  // 90 + a flipped tile's 180
    EXPECT_TRUE(tanks[0]->IsAlive());
    // Only the first tile of a cell is consumed: the duplicate stays behind.
    EXPECT_EQ(fresh.GetTileData(0, 0).size(), 1u);
    EXPECT_TRUE(fresh.GetTileData(1, 0).empty());
}

}  // namespace
