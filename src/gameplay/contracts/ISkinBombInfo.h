#pragma once

#include <string>

namespace App {

// A bomb skin as the shop sees it: its inventory item.
class ISkinBombInfo {
public:
    virtual ~ISkinBombInfo() = default;

    [[nodiscard]] virtual std::string Id() const = 0;
    [[nodiscard]] virtual std::string Name() const = 0;
    // The item's expanded cost in "gem"; throws when it has none.
    [[nodiscard]] virtual int Cost() const = 0;
    [[nodiscard]] virtual bool IsOwned() const = 0;
    virtual void SetIsOwned(bool value) = 0;
    [[nodiscard]] virtual bool IsSelected() const = 0;
};

}  // namespace App
