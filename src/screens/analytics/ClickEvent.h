#pragma once

#include <string>
#include <vector>

#include "monetization/IAnalyticsEvent.h"

namespace App {

// "track_click": one press of a screen or dialog button, named by Button.
class ClickEvent final : public Orvane::IAnalyticsEvent {
public:
    ClickEvent() = default;
    explicit ClickEvent(std::string button) : Button(std::move(button)) {}

    [[nodiscard]] std::string Name() const override { return "track_click"; }
    void ListMarkedMembers(std::vector<Orvane::AnalyticsMember>& members) const override {
        members.push_back({Orvane::AnalyticsParameterAttribute("button"), "Button", Button});
    }

    std::string Button;
};

}  // namespace App
