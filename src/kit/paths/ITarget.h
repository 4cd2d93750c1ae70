#pragma once

#include "platform/core/Vector.h"

namespace Orvane {

// Anything with a position that finders chase, escape or aim at; read anew at every use.
class ITarget {
public:
    virtual ~ITarget() = default;

    [[nodiscard]] virtual engine::Vector2 Position() = 0;
};

}  // namespace Orvane
