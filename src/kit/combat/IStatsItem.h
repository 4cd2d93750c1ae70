#pragma once

#include <string>

namespace Orvane {

// A named stat. Value is read anew at every use, so holders see changes at once. Whoever builds a
// damage calculator or an activator hands it the stat objects and keeps them alive as long.
class IStatsItem {
public:
    virtual ~IStatsItem() = default;

    [[nodiscard]] virtual const std::string& Id() const = 0;
    [[nodiscard]] virtual float Value() const = 0;
};

}  // namespace Orvane
