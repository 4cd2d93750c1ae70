#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace Orvane {

// Added by a pool to each object it made: which component is pooled and where the object sits in
// the pool's list of handed-out objects (-1 while it waits).
class ComponentPoolIndexer final : public engine::Component {
public:
    [[nodiscard]] engine::Component* Instance() const { return _instance; }
    void SetInstance(engine::Component* instance) { _instance = instance; }

    [[nodiscard]] std::int32_t Index() const { return _index; }
    void SetIndex(std::int32_t index) { _index = index; }

    // Counts hand-outs, so that a release action of an earlier hand-out never returns the object
    // while someone else holds it.
    [[nodiscard]] std::uint32_t Generation() const { return _generation; }
    void NextGeneration() { ++_generation; }

private:
    engine::Component* _instance = nullptr;
    std::int32_t _index = -1;
    std::uint32_t _generation = 0;
};

}  // namespace Orvane
