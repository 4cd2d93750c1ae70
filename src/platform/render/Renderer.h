#pragma once

#include "platform/scene/Component.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class RenderContext;

// Base of every component that draws in the world. While active and enabled it is listed by
// the RenderSystem, which draws the list each frame in this order:
//   1. SortingOrder, ascending: a higher order draws later, on top (backgrounds use negative orders);
//   2. the transform's world z, descending: the camera looks along +z, so a smaller z is nearer
//      and draws on top. Map things use z = (y + layer) x 0.01, so a thing higher on the map
//      lies deeper and a lower one overlaps it;
//   3. the order in which renderers were first enabled, for a stable picture.
class Renderer : public Component {
public:
    ~Renderer() override;

    [[nodiscard]] int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }
    // The z the renderer sorts by: its transform's world z.
    [[nodiscard]] float SortDepth() const;
    // Sequence number taken when first enabled; ties in order and depth draw in this order.
    [[nodiscard]] std::uint64_t Sequence() const noexcept { return _sequence; }

    // Draws this renderer's content; called by the RenderSystem only.
    virtual void Draw(RenderContext& context) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;

    // Where the RenderSystem keeps this renderer, so listing and unlisting cost O(1).
    static constexpr std::size_t NotListed = static_cast<std::size_t>(-1);

    int _sortingOrder = 0;
    std::uint64_t _sequence = 0;
    std::size_t _listIndex = NotListed;
    float _sortDepth = 0.0f;  // SortDepth() as of the last sort
};

}  // namespace engine
