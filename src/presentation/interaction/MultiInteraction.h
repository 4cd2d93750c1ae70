#pragma once

#include <memory>
#include <vector>

#include "presentation/interaction/IInputInteraction.h"

namespace Orvane {

// The value of the first member (in order) whose value is not T's default. It relays no member's
// performed event, so bind it with a polling action. Owns its members.
template <class T>
class MultiInteraction final : public InputInteraction<T> {
public:
    explicit MultiInteraction(std::vector<std::shared_ptr<IInputInteraction<T>>> interactions)
        : _interactions(std::move(interactions)) {}

    [[nodiscard]] T Value() const override {
        for (const auto& interaction : _interactions) {
            if (!interaction) continue;
            T value = interaction->Value();
            if (!(value == T{})) return value;
        }
        return T{};
    }
    void ProcessUpdate(float delta) override {
        for (const auto& interaction : _interactions) {
            if (interaction) interaction->ProcessUpdate(delta);
        }
    }
    void Dispose() override {
        for (const auto& interaction : _interactions) {
            if (interaction) interaction->Dispose();
        }
    }

private:
    std::vector<std::shared_ptr<IInputInteraction<T>>> _interactions;
};

}  // namespace Orvane
