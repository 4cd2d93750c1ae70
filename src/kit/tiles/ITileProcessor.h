#pragma once

namespace Orvane {

class IServiceLocator;
class ITileManager;

// A rectangle of relative cells; a negative size extends it below x or y.
struct TileArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One pass over the cells of an area, rows outer and columns inner, both upwards.
class ITileProcessor {
public:
    virtual ~ITileProcessor() = default;

    virtual void Process(IServiceLocator& serviceLocator, ITileManager& tileManager, const TileArea& area) = 0;
};

struct TileProcessorExtensions {
    // A pass over the manager's whole area.
    static void Process(ITileProcessor& processor, IServiceLocator& serviceLocator, ITileManager& tileManager);
};

}  // namespace Orvane
