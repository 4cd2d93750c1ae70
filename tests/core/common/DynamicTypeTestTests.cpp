/*
 * Compares IsInstanceOf with dynamic_cast over a small class family: a chain, a sibling branch, an
 * object with two unrelated bases and several template instances. The expected value is computed
 * by the cast itself, so no table of answers has to be kept in step with the types.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/common/DynamicTypeTest.h"

namespace {

struct Base {
    virtual ~Base() = default;
};
struct Middle : Base {};
struct Leaf : Middle {};
struct Other : Base {};
// Not derived from Base, so asking a Base for it is a sideways cast that succeeds only for Both.
// Its virtual destructor makes it polymorphic.
struct Mixin {
    virtual ~Mixin() = default;
};
struct Both : Other, Mixin {};
template <int N>
struct Many : Base {};

// More dynamic types than the remembered few, asked in turn and again, always as dynamic_cast says.
TEST(DynamicTypeTest, AnswersAsDynamicCastForEveryTypeAskedAgainAndAgain) {
    std::vector<std::unique_ptr<Base>> objects;
    objects.push_back(std::make_unique<Base>());
    objects.push_back(std::make_unique<Middle>());
    objects.push_back(std::make_unique<Leaf>());
    objects.push_back(std::make_unique<Other>());
    objects.push_back(std::make_unique<Both>());
    objects.push_back(std::make_unique<Many<1>>());
    objects.push_back(std::make_unique<Many<2>>());
    objects.push_back(std::make_unique<Many<3>>());
    objects.push_back(std::make_unique<Many<4>>());
    objects.push_back(std::make_unique<Many<5>>());
    objects.push_back(std::make_unique<Many<6>>());
    // Later rounds repeat the same questions, so an answer remembered from an earlier object must
    // still be right.
    for (int round = 0; round < 3; ++round) {
        for (const auto& object : objects) {
            EXPECT_EQ(Orvane::IsInstanceOf<Middle>(*object), dynamic_cast<const Middle*>(object.get()) != nullptr);
            EXPECT_EQ(Orvane::IsInstanceOf<Mixin>(*object), dynamic_cast<const Mixin*>(object.get()) != nullptr);
            EXPECT_EQ(Orvane::IsInstanceOf<Many<3>>(*object), dynamic_cast<const Many<3>*>(object.get()) != nullptr);
        }
    }
}

}  // namespace
