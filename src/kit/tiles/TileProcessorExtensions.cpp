/*
 * Runs a processor over a manager's whole area, from cell (0, 0) through its full width and
 * height.
 */
#include "kit/tiles/ITileManager.h"
#include "kit/tiles/ITileProcessor.h"

namespace Orvane {

void TileProcessorExtensions::Process(ITileProcessor& processor, IServiceLocator& serviceLocator,
                                      ITileManager& tileManager) {
    processor.Process(serviceLocator, tileManager, {0, 0, tileManager.Width(), tileManager.Height()});
}

}  // namespace Orvane
