#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/common/Cell.h"

namespace App {

// The cells the computer player cares about: its opponents' cells, or the item cells.
class IOpponent {
public:
    virtual ~IOpponent() = default;

    // Read anew at every use. Answered by value, so a finder that sorts the list never reorders
    // the source's own.
    [[nodiscard]] virtual std::vector<Orvane::Cell> Positions() = 0;
};

// Positions answered by a callback, called on every read; an empty callback answers no cells.
class CallbackOpponent final : public IOpponent {
public:
    explicit CallbackOpponent(std::function<std::vector<Orvane::Cell>()> callback) : _callback(std::move(callback)) {}

    [[nodiscard]] std::vector<Orvane::Cell> Positions() override {
        return _callback ? _callback() : std::vector<Orvane::Cell>{};
    }

private:
    std::function<std::vector<Orvane::Cell>()> _callback;
};

}  // namespace App
