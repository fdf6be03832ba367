/*
 * Stores a requested zoom and pan within limits: a zoom of 0.1 becomes 0.25, and 20 becomes 8.
 */
#include "editor/state/ViewerState.h"

#include <algorithm>
#include <cmath>

void ViewerState::setViewerZoom(double zoom, std::optional<QSizeF> pan)
{
    // One bad number drops the whole call, so a good zoom is not stored without its pan.
    if (!std::isfinite(zoom) || (pan && !(std::isfinite(pan->width()) && std::isfinite(pan->height()))))
        return;
    viewerZoom.set(std::min(std::max(minViewerZoom, zoom), maxViewerZoom));
    if (pan)
        viewerPan.set(*pan);
    else if (viewerZoom() == 1)
        viewerPan.set(QSizeF(0, 0));
}
