#pragma once

#include <string>
#include <vector>

#include "monetization/IAnalyticsEvent.h"

namespace App {

// "track_click": one button press of a screen or a dialog; "button" is the button's name.
class ClickEvent final : public Orvane::IAnalyticsEvent {
public:
    std::string Button;

    [[nodiscard]] std::string Name() const override { return "track_click"; }
    void ListMarkedMembers(std::vector<Orvane::AnalyticsMember>& members) const override {
        members.push_back({Orvane::AnalyticsParameterAttribute("button"), "Button", Button});
    }
};

}  // namespace App
