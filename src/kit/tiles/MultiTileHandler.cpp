/*
 * Passes the same two lists through the handlers in order, so later ones still see tiles that
 * earlier ones reported.
 */
#include "kit/tiles/MultiTileHandler.h"

namespace Orvane {

MultiTileHandler::MultiTileHandler(std::vector<std::shared_ptr<ITileHandler>> handlers)
    : _handlers(std::move(handlers)) {
    // Handle calls each entry without a null check.
    std::erase(_handlers, nullptr);
}

void MultiTileHandler::Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                              TileList& consumed) {
    for (const auto& handler : _handlers) {
        handler->Handle(serviceLocator, info, data, consumed);
    }
}

}  // namespace Orvane
