#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/grid/Matrix.h"
#include "kit/paths/GenericPathFinder.h"
#include "support/XorShift.h"

using engine::Vector2;
using Orvane::Cell;
using Orvane::GenericPathFinder;
using Orvane::IMatrix;
using Orvane::IPathFinder;
using Orvane::Matrix;

namespace {

constexpr int Mask = 2;

// Forwards to a Matrix without being one, so a finder on it takes the search through neighbour
// arrays instead of the one over the matrix's dense caches.
class ForwardingMatrix final : public IMatrix {
public:
    explicit ForwardingMatrix(Matrix& inner) : _inner(inner) {}
    int Width() const override { return _inner.Width(); }
    int Height() const override { return _inner.Height(); }
    int AddBlock(Cell position, int mask, float cost) override { return _inner.AddBlock(position, mask, cost); }
    bool RemoveBlock(int id) override { return _inner.RemoveBlock(id); }
    void RemoveBlock(Cell position) override { _inner.RemoveBlock(position); }
    void Link(Cell from, Cell to) override { _inner.Link(from, to); }
    Orvane::MatrixCost GetCost(Cell position, int mask) override { return _inner.GetCost(position, mask); }
    Orvane::NeighborListPtr GetNeighborPositions(Cell position, int mask) override {
        return _inner.GetNeighborPositions(position, mask);
    }
    Orvane::RaycastHit Raycast(Vector2 from, Vector2 to, int mask, float maxCost) override {
        return _inner.Raycast(from, to, mask, maxCost);
    }

private:
    Matrix& _inner;
};

using Generator = testsupport::XorShift32;

enum class Rule { AStar, Theta, LazyTheta, ThetaOnALine, LazyThetaOnALine };

std::unique_ptr<IPathFinder> Make(Rule rule, IMatrix& matrix) {
    switch (rule) {
        case Rule::AStar:
            return GenericPathFinder::CreateAStar(matrix, Mask);
        case Rule::Theta:
            return GenericPathFinder::CreateThetaStar(matrix, Mask, 0.2f, 1.5f, false);
        case Rule::LazyTheta:
            return GenericPathFinder::CreateThetaStar(matrix, Mask, 0.2f, 1.5f, true);
        // No offset: the two rays of a line of sight coincide.
        case Rule::ThetaOnALine:
            return GenericPathFinder::CreateThetaStar(matrix, Mask, 0.0f, 1.5f, false);
        case Rule::LazyThetaOnALine:
            return GenericPathFinder::CreateThetaStar(matrix, Mask, 0.0f, 1.5f, true);
    }
    return nullptr;
}

std::optional<float> CostOf(IPathFinder& finder, Cell cell) {
    try {
        return finder.GetCost(cell);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// Everything a caller can ask of the two finders after a search, over the grid and a border
// around it (seeds may lie outside the bounds).
void ExpectSameAnswers(IPathFinder& dense, IPathFinder& general, int width, int height, const std::string& context) {
    auto& denseFinder = dynamic_cast<GenericPathFinder&>(dense);
    auto& generalFinder = dynamic_cast<GenericPathFinder&>(general);
    for (int y = -2; y < height + 2; ++y) {
        for (int x = -2; x < width + 2; ++x) {
            const Cell cell{x, y};
            ASSERT_EQ(denseFinder.IsClosed(cell), generalFinder.IsClosed(cell)) << context << " at " << x << "," << y;
            const std::optional<float> a = CostOf(dense, cell);
            const std::optional<float> b = CostOf(general, cell);
            ASSERT_EQ(a.has_value(), b.has_value()) << context << " at " << x << "," << y;
            if (a) {
                // Bitwise the same, NaN included.
                ASSERT_EQ(std::memcmp(&*a, &*b, sizeof(float)), 0) << context << " at " << x << "," << y;
            }
            const auto traceA = dense.Trace(cell);
            const auto traceB = general.Trace(cell);
            ASSERT_EQ(traceA.has_value(), traceB.has_value()) << context << " at " << x << "," << y;
            if (traceA) {
                ASSERT_EQ(*traceA, *traceB) << context << " at " << x << "," << y;
            }
        }
    }
}

// Random grids with walls, ground costs and cost blocks, searched many times on one finder each
// (kept costs and parents carry over), with blocks changing between searches: the search over
// the dense caches answers exactly as the search through neighbour arrays.
class DenseSearchTest : public ::testing::TestWithParam<Rule> {};

TEST_P(DenseSearchTest, AnswersExactlyAsTheSearchThroughNeighbourArrays) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Generator random{seed * 7919u};
        const int width = 4 + random.Below(14);
        const int height = 4 + random.Below(14);
        Matrix matrix(width, height);
        ForwardingMatrix forwarding(matrix);
        std::vector<int> ids;
        auto addRandomBlock = [&] {
            const Cell cell{random.Below(width), random.Below(height)};
            switch (random.Below(4)) {
                case 0:
                    ids.push_back(matrix.AddBlock(cell, 4, 0.0f));
                    break;  // wall
                case 1:
                    ids.push_back(matrix.AddBlock(cell, 2, 1.0f));
                    break;  // ground
                case 2:
                    ids.push_back(matrix.AddBlock(cell, 0, static_cast<float>(random.Below(4))));
                    break;  // cost
                default:
                    ids.push_back(matrix.AddBlock(cell, 0, 0.5f));
                    break;
            }
        };
        for (int i = 0; i < width * height / 2; ++i) {
            addRandomBlock();
        }
        const auto dense = Make(GetParam(), matrix);
        const auto general = Make(GetParam(), forwarding);

        for (int search = 0; search < 25; ++search) {
            // Sources on cell centres, edges and corners, inside and just outside the bounds.
            const Vector2 source{static_cast<float>(random.Below(2 * width + 2) - 1) * 0.5f,
                                 static_cast<float>(random.Below(2 * height + 2) - 1) * 0.5f};
            std::vector<Cell> destinations;
            const int count = random.Below(4);  // none, one or several, possibly repeated
            for (int d = 0; d < count; ++d) {
                destinations.push_back({random.Below(width + 2) - 1, random.Below(height + 2) - 1});
            }
            if (count == 3) {
                destinations.push_back(destinations.front());
            }
            dense->Process(source, destinations);
            general->Process(source, destinations);
            ExpectSameAnswers(*dense, *general, width, height,
                              "seed " + std::to_string(seed) + " search " + std::to_string(search));
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            if (random.Below(2) == 0) {
                addRandomBlock();
            } else if (!ids.empty()) {
                matrix.RemoveBlock(ids[static_cast<std::size_t>(random.Below(static_cast<int>(ids.size())))]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, DenseSearchTest,
                         ::testing::Values(Rule::AStar, Rule::Theta, Rule::LazyTheta, Rule::ThetaOnALine,
                                           Rule::LazyThetaOnALine),
                         [](const ::testing::TestParamInfo<Rule>& info) {
                             switch (info.param) {
                                 case Rule::AStar:
                                     return std::string("AStar");
                                 case Rule::Theta:
                                     return std::string("Theta");
                                 case Rule::LazyTheta:
                                     return std::string("LazyTheta");
                                 case Rule::ThetaOnALine:
                                     return std::string("ThetaOnALine");
                                 case Rule::LazyThetaOnALine:
                                     return std::string("LazyThetaOnALine");
                             }
                             return std::string();
                         });

// Game-sized grids with uniform step costs, where most queued cells tie on priority and the
// order among ties decides every parent: one destination per search (the case the grid-step
// search reads its heuristic for), sources on cell centres and edges, blocks changing between
// searches. Each row: walls in a thousand, whether every cell carries the ground block (cost 1),
// and whether some cells cost extra.
TEST(DenseSearchTest, GridStepsAnswerExactlyAsTheGeneralSearchOnTieHeavyGrids) {
    struct Case {
        int walls;
        bool ground;
        bool extraCosts;
    };
    for (const Case& row :
         {Case{0, false, false}, Case{250, false, false}, Case{300, true, false}, Case{150, true, true}}) {
        const std::string name =
            "walls " + std::to_string(row.walls) + (row.ground ? " ground" : "") + (row.extraCosts ? " costs" : "");
        Generator random{static_cast<std::uint32_t>(row.walls * 31 + 7)};
        constexpr int Side = 26;
        Matrix matrix(Side, Side);
        ForwardingMatrix forwarding(matrix);
        std::vector<int> walls;
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                if (row.ground) {
                    matrix.AddBlock({x, y}, Mask, 1.0f);
                }
                if (random.Below(1000) < row.walls) {
                    walls.push_back(matrix.AddBlock({x, y}, 4, 0.0f));
                }
                if (row.extraCosts && random.Below(8) == 0) {
                    matrix.AddBlock({x, y}, 0, static_cast<float>(1 + random.Below(3)));
                }
            }
        }
        const auto dense = GenericPathFinder::CreateAStar(matrix, Mask);
        const auto general = GenericPathFinder::CreateAStar(forwarding, Mask);
        for (int search = 0; search < 40; ++search) {
            const Vector2 source{static_cast<float>(random.Below(2 * Side)) * 0.5f,
                                 static_cast<float>(random.Below(2 * Side)) * 0.5f};
            const Cell destination{random.Below(Side), random.Below(Side)};
            dense->Process(source, std::span<const Cell>(&destination, 1));
            general->Process(source, std::span<const Cell>(&destination, 1));
            ExpectSameAnswers(*dense, *general, Side, Side, name + " search " + std::to_string(search));
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            if (search % 10 == 9 && !walls.empty()) {
                matrix.RemoveBlock(walls[static_cast<std::size_t>(random.Below(static_cast<int>(walls.size())))]);
                walls.push_back(matrix.AddBlock({random.Below(Side), random.Below(Side)}, 4, 0.0f));
            }
        }
    }
}

// A matrix with links always takes the search through neighbour arrays, which follows them.
TEST(DenseSearchTest, MatrixWithLinksStillFollowsThem) {
    Matrix matrix(6, 1);
    matrix.AddBlock({3, 0}, 4, 0.0f);
    matrix.Link({2, 0}, {4, 0});
    const auto finder = GenericPathFinder::CreateAStar(matrix, Mask);
    const Cell destination{5, 0};
    finder->Process({0.0f, 0.0f}, std::span<const Cell>(&destination, 1));
    EXPECT_FLOAT_EQ(finder->GetCost(destination), 4.0f);  // (1, 0), (2, 0), the link to (4, 0), (5, 0)
}

}  // namespace
