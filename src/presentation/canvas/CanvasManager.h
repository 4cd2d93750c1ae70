/*
 * A stack of weak canvas references: destroying a canvas does not remove its entry, so each push
 * needs its own pop.
 */
#pragma once

#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "presentation/canvas/ICanvasManager.h"

namespace Orvane {

class CanvasManager final : public ICanvasManager {
public:
    [[nodiscard]] engine::Canvas* CurrentCanvas() const override;
    void PushCanvas(engine::Canvas& canvas) override;
    void PopCanvas() override;

    // Includes destroyed canvases that are not yet popped.
    [[nodiscard]] std::size_t Count() const noexcept { return _items.size(); }

private:
    std::vector<engine::Ref<engine::Canvas>> _items;  // last in, first out
};

}  // namespace Orvane
