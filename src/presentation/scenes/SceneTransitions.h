#pragma once

#include <functional>

#include "presentation/scenes/ISceneManager.h"

namespace Orvane {

// Begin and End complete at once.
class NullSceneTransition final : public ISceneTransition {
public:
    engine::Task<> Begin() override { return engine::CompletedTask(); }
    engine::Task<> End() override { return engine::CompletedTask(); }
};

// Begin and End await the two functions (an empty one completes at once).
class ActionSceneTransition final : public ISceneTransition {
public:
    ActionSceneTransition(std::function<engine::Task<>()> begin, std::function<engine::Task<>()> end)
        : _begin(std::move(begin)), _end(std::move(end)) {}

    engine::Task<> Begin() override { return _begin ? _begin() : engine::CompletedTask(); }
    engine::Task<> End() override { return _end ? _end() : engine::CompletedTask(); }

private:
    std::function<engine::Task<>()> _begin;
    std::function<engine::Task<>()> _end;
};

}  // namespace Orvane
