#pragma once

#include <string>
#include <utility>

#include "kit/combat/IStatsItem.h"

namespace CombatTest {

// A stat whose value a test changes between uses.
class FakeStat final : public Orvane::IStatsItem {
public:
    FakeStat(std::string id, float value) : _id(std::move(id)), value(value) {}

    const std::string& Id() const override { return _id; }
    float Value() const override { return value; }

private:
    std::string _id;

public:
    float value;
};

}  // namespace CombatTest
