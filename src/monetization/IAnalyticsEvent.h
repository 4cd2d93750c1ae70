#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/AnalyticsParameters.h"

namespace Orvane {

// The mark that makes a record member an event parameter; without a name the member's own name is
// the parameter name.
class AnalyticsParameterAttribute {
public:
    constexpr AnalyticsParameterAttribute() = default;
    constexpr explicit AnalyticsParameterAttribute(std::string_view name) : _name(name) {}

    [[nodiscard]] constexpr std::optional<std::string_view> Name() const { return _name; }

private:
    std::optional<std::string_view> _name;
};

// One marked member as a record lists it: its mark, its own name and its current value.
struct AnalyticsMember {
    AnalyticsParameterAttribute attribute;
    std::string_view memberName;
    AnalyticsValue value;
};

// An event record: its event name and its marked public members, which become the parameters
// (AnalyticsManagerExtensions::LogEvent). A marked property that a derived record overrides is
// listed once, by the class that declares it, with the overriding value (read it virtually).
class IAnalyticsEvent {
public:
    virtual ~IAnalyticsEvent() = default;

    [[nodiscard]] virtual std::string Name() const = 0;
    // Appends the marked members in member order; a derived record appends its base's first.
    virtual void ListMarkedMembers(std::vector<AnalyticsMember>& members) const = 0;
};

}  // namespace Orvane
