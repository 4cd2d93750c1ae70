/*
 * Keeps the canvases in a vector whose back is the top. The empty checks matter because back and
 * pop_back on an empty vector are undefined.
 */
#include "presentation/canvas/CanvasManager.h"

#include <stdexcept>

namespace Orvane {

engine::Canvas* CanvasManager::CurrentCanvas() const {
    if (_items.empty()) throw std::logic_error("Stack empty.");
    return _items.back().Get();
}

void CanvasManager::PushCanvas(engine::Canvas& canvas) { _items.emplace_back(canvas); }

void CanvasManager::PopCanvas() {
    if (_items.empty()) throw std::logic_error("Stack empty.");
    _items.pop_back();
}

}  // namespace Orvane
