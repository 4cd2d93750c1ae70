/*
 * Adds the cell's block to the matrix before the inner handler runs, so a missing matrix stops the
 * call before that handler sees the tiles. It reports no tiles of its own: with a null inner
 * handler, `consumed` stays as it came.
 */
#include "kit/tiles/MatrixHandler.h"

#include "core/services/Exceptions.h"
#include "core/services/ServiceLocatorExtensions.h"
#include "kit/grid/IMatrix.h"

namespace Orvane {

MatrixHandler::MatrixHandler(std::shared_ptr<ITileHandler> handler, int mask, float cost)
    : _handler(std::move(handler)), _mask(mask), _cost(cost) {}

void MatrixHandler::Handle(IServiceLocator& serviceLocator, const GridInfo& info, const TileList& data,
                           TileList& consumed) {
    const auto matrix = ServiceLocatorExtensions::Resolve<IMatrix>(serviceLocator);
    if (matrix == nullptr) {
        // Registered as null: as missing as not registered at all.
        throw Exception("Cannot find the requested service: " + Type::Of<IMatrix>().FullName());
    }
    // Added for an empty cell too, since data is not looked at here.
    matrix->AddBlock({info.X, info.Y}, _mask, _cost);
    if (_handler != nullptr) {
        _handler->Handle(serviceLocator, info, data, consumed);
    }
}

}  // namespace Orvane
