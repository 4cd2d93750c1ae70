/*
 * Tests the way from tile layers to handlers. A TileManager gathers the tiles of the map's layers
 * into one list per cell, a processor walks the cells and passes each list to a handler, and the
 * tiles the handler reports as consumed are cleared from the cell. Filters decide which tiles a
 * handler gets, and validators log duplicates before a build and leftovers after it. Most pipeline
 * tests share the small map built in SetUp, so a change to its tiles alters the expected ids and
 * cells in many places.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TileMapFixture.h"
#include "core/services/Exceptions.h"
#include "core/services/ServiceLocator.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "kit/grid/Matrix.h"
#include "kit/tiles/ITileProcessor.h"
#include "kit/tiles/MatrixHandler.h"
#include "kit/tiles/MultiTileHandler.h"
#include "kit/tiles/RandomHandler.h"
#include "kit/tiles/SingleTileHandler.h"
#include "kit/tiles/SingleTileProcessor.h"
#include "kit/tiles/TileDataExtensions.h"
#include "kit/tiles/TileFilter.h"
#include "kit/tiles/TileManager.h"
#include "kit/tiles/TilePostValidator.h"
#include "kit/tiles/TilePreValidator.h"
#include "kit/tiles/TilemapHandler.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/tilemap/TileCodec.h"

using namespace Orvane;
using engine::TileCodec;
using tiles_test::Ids;
using tiles_test::RecordingHandler;
using tiles_test::TestTilemap;

namespace {

// Keeps only the error level, so that exact comparisons are not upset by lines logged at other
// levels.
std::vector<std::string> Errors(const engine::ConsoleCapture& capture) {
    std::vector<std::string> lines;
    for (const auto& line : capture.Lines()) {
        if (line.level == engine::LogLevel::Error) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

// Three layers whose tiles lie in columns 3 to 5 and rows 2 to 4 (the ground's bounds reach
// further); in relative cells:
//   ground (terrain): 1 everywhere
//   walls  (terrain): 7 at (1, 1), 1 at (2, 2), a duplicate of the ground's tile
//   props  (props, offset 40): local 5 at (0, 0) = 45; local 2 at (2, 0) = 42, brush 3, flipped x, turned
class TilePipelineTest : public testing::Test {
protected:
    void SetUp() override {
        auto& ground = map.AddLayer("ground", map.terrain);
        // Bounds far wider than the painted 3 by 3 block, so the manager has something to trim.
        ground.SetBounds({0, 0, 10, 10});
        for (int y = 2; y <= 4; ++y) {
            for (int x = 3; x <= 5; ++x) {
                ground.SetWord(x, y, TileCodec::Encode(1));
            }
        }
        auto& walls = map.AddLayer("walls", map.terrain);
        // The trimmed area starts at layer cell (3, 2), so (4, 3) here is relative (1, 1).
        walls.SetWord(4, 3, TileCodec::Encode(7));
        walls.SetWord(5, 4, TileCodec::Encode(1));
        auto& props = map.AddLayer("props", map.props);
        props.SetWord(3, 2, TileCodec::Encode(5));
        // The arguments are local id, brush, flip x, flip y and quarter turn.
        props.SetWord(5, 2, TileCodec::Encode(2, 3, true, false, true));
    }

    void Run(ITileProcessor& processor, TileManager& manager) {
        TileProcessorExtensions::Process(processor, locator, manager);
    }

    TestTilemap map;
    ServiceLocator locator;
    // Captures from the fixture's construction on, so errors logged while a TileManager is built
    // are seen as well.
    engine::ConsoleCapture console;
};

TEST_F(TilePipelineTest, ReadsTheTrimmedAreaCellByCellInLayerOrderWithOffsets) {
    TileManager manager(map);
    EXPECT_EQ(manager.Width(), 3);
    EXPECT_EQ(manager.Height(), 3);
    EXPECT_EQ(manager.GridSize(), 1.0f);
    EXPECT_EQ(manager.MinX(), 3);  // layer cell (3, 2) is relative (0, 0)
    EXPECT_EQ(manager.MinY(), 2);

    const std::vector<std::vector<std::vector<int>>> expected{// [x][y]
                                                              {{1, 45}, {1}, {1}},
                                                              {{1}, {1, 7}, {1}},
                                                              {{1, 42}, {1}, {1, 1}}};
    // The offset is added to the local id and layers are read in the order they were added: at (0,
    // 0) the ground's 1 comes first, then the prop's 5 + 40 = 45. At (2, 2) both terrain layers
    // hold 1, which gives {1, 1}.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(Ids(manager.GetTileData(x, y)), expected[x][y]) << x << ", " << y;
        }
    }
    EXPECT_EQ(&manager.GetTileData(1, 1), &manager.GetTileData(1, 1));  // the live list itself
    EXPECT_THROW((void)manager.GetTileData(3, 0), std::out_of_range);
    EXPECT_THROW((void)manager.GetTileData(0, -1), std::out_of_range);

    // Index 1 is the prop, since the ground layer was added first.
    const ITileData& prop = *manager.GetTileData(2, 0)[1];
    EXPECT_EQ(prop.BrushId(), 3);
    EXPECT_FALSE(prop.IsEmpty());
    EXPECT_TRUE(prop.IsFlippedX());
    EXPECT_FALSE(prop.IsFlippedY());
    EXPECT_TRUE(prop.IsRotated());
    EXPECT_TRUE(Errors(console).empty());
}

TEST_F(TilePipelineTest, ClearingRemovesOneOccurrenceOfThatTile) {
    TileManager manager(map);
    const TileList& cell = manager.GetTileData(2, 2);
    // Both tiles here have id 1, so the clearing must go by the tile object and not by its id;
    // otherwise the first one could be removed instead.
    const ITileData* second = cell[1];
    manager.ClearTileData(2, 2, second);
    ASSERT_EQ(cell.size(), 1u);
    EXPECT_NE(cell[0], second);
    manager.ClearTileData(2, 2, second);  // absent: nothing
    EXPECT_EQ(cell.size(), 1u);
}

TEST_F(TilePipelineTest, RestorePutsBackWhatABuildConsumed) {
    // Never processed, so it holds the expected contents for every comparison below.
    const TileManager fresh(map);
    TileManager manager(map);
    const TileList* list = &manager.GetTileData(1, 1);
    // One filter with all four ids of the map, joined to a consuming handler, empties every cell.
    SingleTileProcessor everything(std::make_shared<SingleTileHandler>(SingleTileHandler::FilterHandlers{
        {std::make_shared<TileFilter>(TileFilter{1, 7, 42, 45}), std::make_shared<RecordingHandler>()}}));
    // The second round shows that Restore can be used again: what it puts back must not be used up
    // by the first build.
    for (int build = 0; build < 2; ++build) {
        Run(everything, manager);
        EXPECT_TRUE(manager.GetTileData(1, 1).empty());
        manager.Restore();
        for (int x = 0; x < fresh.Width(); ++x) {
            for (int y = 0; y < fresh.Height(); ++y) {
                EXPECT_EQ(Ids(manager.GetTileData(x, y)), Ids(fresh.GetTileData(x, y))) << x << ", " << y;
            }
        }
        EXPECT_EQ(&manager.GetTileData(1, 1), list);  // the live list itself, refilled
    }
}

TEST_F(TilePipelineTest, ValidatorsReportDuplicatesBeforeAndLeftoversAfterWithRelativeCells) {
    TileManager manager(map);
    TilePreValidator pre;
    Run(pre, manager);
    // The ground and the walls both place tile 1 at relative (2, 2).
    EXPECT_EQ(Errors(console), (std::vector<std::string>{"Duplicate tile: 1 [2, 2]"}));
    EXPECT_EQ(Ids(manager.GetTileData(2, 2)), (std::vector<int>{1, 1}));  // unchanged

    // Drops the duplicate error, so the later check sees the post validator's lines alone.
    console.Clear();
    // Consumes the 1s and the 7 and leaves the two props. The origin (10, 20) shifts the cells
    // given to handlers, while the validator's messages stay relative to the trimmed area.
    SingleTileProcessor ground(
        std::make_shared<SingleTileHandler>(SingleTileHandler::FilterHandlers{
            {std::make_shared<TileFilter>(TileFilter{1, 7}), std::make_shared<RecordingHandler>()}}),
        Cell{10, 20});
    Run(ground, manager);
    TilePostValidator post;
    Run(post, manager);
    EXPECT_EQ(Errors(console),
              (std::vector<std::string>{"Tile not handled: id=45 [x=0, y=0]", "Tile not handled: id=42 [x=2, y=0]"}));
}

TEST(TileValidatorTest, EveryRepeatOfAnIdInACellIsOneError) {
    struct Case {
        std::vector<int> propsLocalIds;  // on the props layers, offset 40
        std::vector<std::string> errors;
    };
    // Local ids get 40 added and meet the terrain's 40: local 0 becomes 40 and repeats it, while
    // local 40 becomes 80 and does not. Three equal ids make two errors, one for each repeat after
    // the first.
    const std::vector<Case> cases{
        {{0, 40}, {"Duplicate tile: 40 [0, 0]"}},                              // [40, 40, 80]
        {{0, 0}, {"Duplicate tile: 40 [0, 0]", "Duplicate tile: 40 [0, 0]"}},  // [40, 40, 40]
        {{1, 2}, {}},
    };
    for (const Case& c : cases) {
        TestTilemap map;
        map.AddLayer("terrain", map.terrain).SetWord(0, 0, TileCodec::Encode(40));
        for (const int id : c.propsLocalIds) {
            // A layer holds one tile per cell, so each id needs a layer of its own to stack up at
            // (0, 0).
            map.AddLayer("props", map.props).SetWord(0, 0, TileCodec::Encode(id));
        }
        engine::ConsoleCapture console;
        TileManager manager(map);
        ServiceLocator locator;
        TilePreValidator validator;
        TileProcessorExtensions::Process(validator, locator, manager);
        EXPECT_EQ(Errors(console), c.errors);
    }
}

TEST_F(TilePipelineTest, FiltersChooseHandlersInOrderAndHideTheirIdsFromLaterFilters) {
    auto both = std::make_shared<RecordingHandler>();
    auto walls = std::make_shared<RecordingHandler>();
    auto pair = std::make_shared<RecordingHandler>();
    auto never = std::make_shared<RecordingHandler>();
    // Order matters: the pair filter needs 1 and 45 together and must come before the filter for 1
    // and 7, which would otherwise take the ground tile at (0, 0).
    SingleTileHandler::FilterHandlers handlers{
        {std::make_shared<MultiTileFilter>(std::vector<std::shared_ptr<ITileFilter>>{
             std::make_shared<TileFilter>(TileFilter{1}), std::make_shared<TileFilter>(TileFilter{45})}),
         pair},
        {std::make_shared<TileFilter>(TileFilter{1, 7}), both},
        {std::make_shared<TileFilter>(TileFilter{7}), walls},
        {std::make_shared<TileFilter>(TileFilter{99}), never},
    };
    TileManager manager(map);
    SingleTileProcessor processor(std::make_shared<SingleTileHandler>(std::move(handlers)), Cell{10, 20});
    Run(processor, manager);

    using Call = RecordingHandler::Call;
    // The pair takes the ground and the prop of (0, 0): the next filter no longer sees that 1.
    EXPECT_EQ(pair->calls, (std::vector<Call>{{10, 20, {1, 45}}}));
    // Rows outer, columns inner; a filter's handler gets every tile carrying a matched id.
    EXPECT_EQ(both->calls, (std::vector<Call>{{11, 20, {1}},
                                              {12, 20, {1}},
                                              {10, 21, {1}},
                                              {11, 21, {1, 7}},
                                              {12, 21, {1}},
                                              {10, 22, {1}},
                                              {11, 22, {1}},
                                              {12, 22, {1, 1}}}));
    // The only 7 lies at (1, 1) and was already matched by the filter before this one.
    EXPECT_TRUE(walls->calls.empty());
    EXPECT_TRUE(never->calls.empty());
    // No filter lists 42, so the prop stays while the ground tile beneath it is consumed.
    EXPECT_EQ(Ids(manager.GetTileData(2, 0)), (std::vector<int>{42}));
    EXPECT_TRUE(manager.GetTileData(0, 0).empty());
    EXPECT_TRUE(manager.GetTileData(2, 2).empty());
}

TEST(TileFilterTest, MatchesInOrderWithRepeatsAndMultiFiltersNeedDistinctTiles) {
    using Ids = std::vector<int>;
    const TileFilter filter{1, 2};
    // The result follows the order of the tiles, not that of the filter's ids, and keeps the
    // repeated 2.
    EXPECT_EQ(filter.Filter({2, 3, 1, 2}), (Ids{2, 1, 2}));
    EXPECT_EQ(filter.Filter({3}), Ids{});

    enum class Kind { Ground = 1, Wall = 7 };
    EXPECT_EQ(TileFilter::Create({Kind::Wall, Kind::Ground})->Filter({7, 5, 1}), (Ids{7, 1}));

    auto ones = std::make_shared<TileFilter>(TileFilter{1});
    // The same filter twice asks for two separate tiles with id 1: a single 1 cannot serve both,
    // and the result is then empty.
    const MultiTileFilter twice({ones, ones});
    EXPECT_EQ(twice.Filter({1}), Ids{});
    EXPECT_EQ(twice.Filter({1, 3, 1}), (Ids{1, 1}));
    const MultiTileFilter pair(
        {std::make_shared<TileFilter>(TileFilter{1}), std::make_shared<TileFilter>(TileFilter{2})});
    // A multi filter returns its matches in the order of its own filters, so tiles {2, 1} come
    // back as {1, 2}.
    EXPECT_EQ(pair.Filter({2, 1}), (Ids{1, 2}));
    // One unmatched part empties the whole result; the 2 that did match is not returned.
    EXPECT_EQ(pair.Filter({2, 2}), Ids{});
}

// Counts how often the dispatcher works out a plan.
class CountingFilter : public ITileFilter {
public:
    explicit CountingFilter(std::vector<int> ids) : _filter(ids) {}
    std::vector<int> Filter(const std::vector<int>& tiles) const override {
        ++calls;
        return _filter.Filter(tiles);
    }
    // Mutable because Filter is const in the interface it overrides.
    mutable int calls = 0;

private:
    TileFilter _filter;
};

TEST_F(TilePipelineTest, APlanIsWorkedOutOncePerDistinctCellContent) {
    auto filter = std::make_shared<CountingFilter>(std::vector<int>{1});
    auto handler = std::make_shared<SingleTileHandler>(
        SingleTileHandler::FilterHandlers{{filter, std::make_shared<RecordingHandler>()}});
    TileManager first(map);
    SingleTileProcessor processor(handler);
    Run(processor, first);
    // Five of the nine cells hold just [1] and share one plan; the other four each have their own
    // content.
    EXPECT_EQ(filter->calls, 5);  // [1, 45], [1], [1, 42], [1, 7], [1, 1]
    TileManager second(map);
    Run(processor, second);
    // The second manager reads the map anew, yet no plan is worked out again: the plans stay with
    // the handler and depend on the ids in a cell.
    EXPECT_EQ(filter->calls, 5);
}

TEST(SingleTileHandlerTest, ContentsWhoseKeysCollideGetTheirOwnPlans) {
    // Cell (0, 0) holds ids [1, 0] and cell (1, 0) ids [0, 314159]: both hash to
    // (2 * 314159 + 1) * 314159, so only comparing the ids tells them apart.
    TestTilemap map;
    auto& a = map.AddLayer("a", map.terrain);
    auto& b = map.AddLayer("b", map.terrain);
    a.SetWord(0, 0, TileCodec::Encode(1));
    b.SetWord(0, 0, TileCodec::Encode(0));
    // Local id 0 on the props layer becomes 314159. For ids [0, 314159] the key is then (2 *
    // 314159 + 0) * 314159 + 314159, the same number as for [1, 0].
    auto offsets = std::make_shared<TilesetOffset>(std::vector<TilesetOffset::Data>{{"terrain", 0}, {"props", 314159}});
    map.offsets = offsets;
    auto& c = map.AddLayer("c", map.terrain);
    auto& d = map.AddLayer("d", map.props);
    c.SetWord(1, 0, TileCodec::Encode(0));
    d.SetWord(1, 0, TileCodec::Encode(0));

    auto ones = std::make_shared<RecordingHandler>();
    auto zeros = std::make_shared<RecordingHandler>();
    SingleTileHandler handler(
        {{std::make_shared<TileFilter>(TileFilter{1}), ones}, {std::make_shared<TileFilter>(TileFilter{0}), zeros}});
    TileManager manager(map);
    ServiceLocator locator;
    // The handler lives on the stack, so the deleter does nothing. The handler is declared before
    // the processor and therefore outlives it.
    SingleTileProcessor processor(std::shared_ptr<ITileHandler>(&handler, [](ITileHandler*) {}));
    TileProcessorExtensions::Process(processor, locator, manager);
    using Call = RecordingHandler::Call;
    EXPECT_EQ(ones->calls, (std::vector<Call>{{0, 0, {1}}}));
    EXPECT_EQ(zeros->calls, (std::vector<Call>{{0, 0, {0}}, {1, 0, {0}}}));
    // No filter lists 314159, so it is left over, and the handler for 1 must not have been called
    // for this cell.
    EXPECT_EQ(Ids(manager.GetTileData(1, 0)), (std::vector<int>{314159}));
}

TEST(TileManagerTest, AnEmptyLayerWithWiderBoundsWidensTheAreaAndEmptyCellsRunNoHandler) {
    TestTilemap map;
    auto& ground = map.AddLayer("ground", map.terrain);
    ground.SetWord(3, 2, TileCodec::Encode(1));
    // A layer without tiles counts with its full bounds, x from -1 to 6 and y from 0 to 5. The
    // minimum is then (-1, 0), and the ground tile at layer cell (3, 2) becomes relative (4, 2).
    map.AddLayer("empty", map.props).SetBounds({-1, 0, 8, 6});
    TileManager manager(map);
    EXPECT_EQ(manager.Width(), 8);
    EXPECT_EQ(manager.Height(), 6);
    EXPECT_EQ(Ids(manager.GetTileData(4, 2)), (std::vector<int>{1}));
    EXPECT_TRUE(manager.GetTileData(0, 0).empty());

    auto recorder = std::make_shared<RecordingHandler>();
    SingleTileHandler handler({{std::make_shared<TileFilter>(TileFilter{1}), recorder}});
    ServiceLocator locator;
    TileList consumed;
    handler.Handle(locator, GridInfo{}, manager.GetTileData(0, 0), consumed);
    EXPECT_TRUE(consumed.empty());
    EXPECT_TRUE(recorder->calls.empty());
}

TEST(TileManagerTest, AMapWithoutLayersOrWithFarApartLayersIsRefusedSafely) {
    TestTilemap empty;
    engine::ConsoleCapture console;
    // A map without layers is logged and gives an area of 0 by 0; it does not throw.
    TileManager none(empty);
    EXPECT_EQ(none.Width(), 0);
    EXPECT_EQ(none.Height(), 0);
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Tile map has no layers"));

    TestTilemap far;
    // With one tile near each end of the int range, the width of the joint area no longer fits in
    // an int.
    far.AddLayer("a", far.terrain).SetWord(std::numeric_limits<int>::min() + 1, 0, TileCodec::Encode(1));
    far.AddLayer("b", far.terrain).SetWord(std::numeric_limits<int>::max() - 1, 0, TileCodec::Encode(1));
    // The braces matter: TileManager(far) as a statement would declare a new variable named far.
    EXPECT_THROW(TileManager{far}, std::length_error);
}

TEST(TileManagerTest, ATilesetMissingFromTheOffsetTableUsesItsOwnOffsetAndIsLogged) {
    TestTilemap map;
    map.offsets = std::make_shared<TilesetOffset>(std::vector<TilesetOffset::Data>{{"terrain", 0}});
    map.AddLayer("props", map.props).SetWord(0, 0, TileCodec::Encode(5));
    engine::ConsoleCapture console;
    TileManager manager(map);
    // The first id 41 gives an offset of 40, and 5 + 40 = 45. That equals the usual table value,
    // so only the logged error shows that the entry was absent.
    EXPECT_EQ(Ids(manager.GetTileData(0, 0)), (std::vector<int>{45}));  // props' first id is 41
    EXPECT_TRUE(console.Contains(engine::LogLevel::Error, "Tileset has no offset entry: props"));
}

TEST_F(TilePipelineTest, ATilemapHandlerReportingTheLiveListClearsTheWholeCell) {
    // Reached straight from the processor, the handler is given the cell's live list and reports
    // all of it; clearing that report must not skip tiles.
    engine::TilemapLayer copy("copy");
    TileManager manager(map);
    SingleTileProcessor processor(std::make_shared<TilemapHandler>(copy, 100, -5));
    Run(processor, manager);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            EXPECT_TRUE(manager.GetTileData(x, y).empty()) << x << ", " << y;
            // The handler writes one tile per cell, the first in the list: cell (1, 1) holds [1,
            // 7] and the copy gets 1. Its origin (100, -5) is added to the cell.
            EXPECT_EQ(copy.GetTileId(100 + x, y - 5), 1);
        }
    }
    TilePostValidator post;
    Run(post, manager);
    EXPECT_TRUE(Errors(console).empty());
}

TEST_F(TilePipelineTest, ATilemapHandlerCopiesTheIdWithItsOffsetBrushAndFlips) {
    engine::TilemapLayer copy("copy");
    TileManager manager(map);
    SingleTileProcessor processor(std::make_shared<SingleTileHandler>(SingleTileHandler::FilterHandlers{
        {std::make_shared<TileFilter>(TileFilter{42}), std::make_shared<TilemapHandler>(copy, 0, 0)}}));
    Run(processor, manager);
    // The id written is 42, with the offset included, and not the layer's local 2.
    EXPECT_EQ(TileCodec::Decode(copy.GetWord(2, 0)), (engine::TileFields{42, 3, true, false, true, false}));
    EXPECT_EQ(Ids(manager.GetTileData(2, 0)), (std::vector<int>{1}));

    TileList consumed;
    TilemapHandler direct(copy, 0, 0);
    direct.Handle(locator, GridInfo{7, 7, 1.0f}, {}, consumed);  // an empty list writes nothing
    EXPECT_TRUE(consumed.empty());
    EXPECT_FALSE(copy.HasTile(7, 7));
}

TEST_F(TilePipelineTest, MultiAndMatrixHandlersJoinReportsAndAddBlocks) {
    auto matrix = std::make_shared<Matrix>(3, 3);
    // MatrixHandler finds the matrix through the locator passed to Handle, so it has to be
    // provided before the call.
    ServiceLocatorExtensions::Provide(locator, matrix);
    auto first = std::make_shared<RecordingHandler>();
    auto second = std::make_shared<RecordingHandler>();
    auto both = std::make_shared<MultiTileHandler>(std::vector<std::shared_ptr<ITileHandler>>{first, second});
    MatrixHandler walls(both, 4, 0.0f);

    TileManager manager(map);
    TileList consumed;
    walls.Handle(locator, GridInfo{1, 2, 1.0f}, manager.GetTileData(1, 1), consumed);
    // Each inner handler receives the full list and appends its own report, so tiles consumed by
    // both appear twice.
    EXPECT_EQ(Ids(consumed), (std::vector<int>{1, 7, 1, 7}));
    // The block goes to the cell named in the GridInfo, (1, 2), even though the tiles come from
    // cell (1, 1).
    EXPECT_FALSE(matrix->GetCost({1, 2}, 2).passable);
    EXPECT_TRUE(matrix->GetCost({1, 1}, 2).passable);

    ServiceLocator bare;
    try {
        walls.Handle(bare, GridInfo{}, manager.GetTileData(1, 1), consumed);
        FAIL() << "expected the resolve error";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Cannot find the requested service: Orvane.IMatrix");
    }
}

TEST_F(TilePipelineTest, RandomHandlerDrawsByWeight) {
    auto light = std::make_shared<RecordingHandler>();
    auto heavy = std::make_shared<RecordingHandler>();
    RandomHandler random;
    EXPECT_EQ(&random.AddHandler(1.0f, light).AddHandler(3.0f, heavy), &random);
    // A fixed seed makes the draws repeatable. The weights 1 and 3 give the light handler a
    // quarter of 400, about 100 calls, and the limits leave 40 on either side.
    engine::Random::Seed(7);
    TileManager manager(map);
    TileList consumed;
    for (int i = 0; i < 400; ++i) {
        random.Handle(locator, GridInfo{}, manager.GetTileData(0, 0), consumed);
    }
    EXPECT_EQ(light->calls.size() + heavy->calls.size(), 400u);
    EXPECT_GT(light->calls.size(), 60u);
    EXPECT_LT(light->calls.size(), 140u);
}

TEST_F(TilePipelineTest, RandomHandlerGivesADrawAtTheTotalToTheLastEntryAndFailsWithoutWeights) {
    // With a weight this small, about half the draws land exactly on the total.
    const float tiny = std::numeric_limits<float>::denorm_min();
    int drawsOnTheTotal = 0;
    auto only = std::make_shared<RecordingHandler>();
    RandomHandler random;
    // The total is still the tiny weight. A draw equal to it must go to the first handler and not
    // to the one added after it with weight 0.
    random.AddHandler(tiny, only).AddHandler(0.0f, std::make_shared<RecordingHandler>());
    TileList consumed;
    for (std::uint32_t seed = 1; seed <= 32; ++seed) {
        engine::Random::Seed(seed);
        // No float lies between 0 and the smallest denormal, so this draw can only be one of the
        // two. Seeding again afterwards puts the generator back to the same state for Handle.
        drawsOnTheTotal += engine::Random::Range(0.0f, tiny) == tiny ? 1 : 0;
        engine::Random::Seed(seed);
        EXPECT_NO_THROW(random.Handle(locator, GridInfo{}, {}, consumed));
    }
    // Proves that the seeds really reached the edge; without such a draw the loop would test
    // nothing special.
    EXPECT_GT(drawsOnTheTotal, 0);
    EXPECT_EQ(only->calls.size(), 32u);

    RandomHandler none;
    RandomHandler weightless;
    weightless.AddHandler(0.0f, only);
    // No handlers at all and a single handler of weight 0 both leave a total of 0, and they fail
    // with the same message.
    for (RandomHandler* empty : {&none, &weightless}) {
        try {
            empty->Handle(locator, GridInfo{}, {}, consumed);
            FAIL() << "expected no handler";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), "Could not find suitable handler");
        }
    }
}

TEST(TileDataExtensionsTest, AngleComesFromTheHorizontalFlipAndTheQuarterTurn) {
    struct Case {
        bool flipX, flipY, rotate;
        float angle;
    };
    // The vertical flip changes nothing: alone it gives 0, and added to the other two it still
    // gives 90. A quarter turn is 270 by itself and 90 together with the horizontal flip.
    for (const Case c :
         {Case{true, false, true, 90.0f}, Case{true, false, false, 180.0f}, Case{false, false, true, 270.0f},
          Case{false, false, false, 0.0f}, Case{false, true, false, 0.0f}, Case{true, true, true, 90.0f}}) {
        const TileData tile(TileCodec::Encode(3, 0, c.flipX, c.flipY, c.rotate), 0);
        EXPECT_EQ(TileDataExtensions::ComputeAngle(tile), c.angle) << c.flipX << c.flipY << c.rotate;
    }
    // The offset of 40 is not added to an empty tile, whose id stays -1.
    const TileData empty(engine::EmptyTileWord, 40);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.TileId(), -1);
    EXPECT_EQ(empty.BrushId(), -1);
}

}  // namespace
