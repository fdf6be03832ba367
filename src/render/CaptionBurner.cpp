/*
 * Returns an empty overlay list for every project and size.
 */
#include "CaptionBurner.h"

QList<av::CompositorInstruction::Overlay> CaptionBurner::overlays(const Project &, const QSizeF &)
{
    return {};
}
