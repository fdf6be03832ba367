/*
 * Stores what to draw in one stretch of time and derives the needed track ids from the layers, one
 * per layer, repeated if layers share a track.
 */
#include "platform/av/composition/CompositorInstruction.h"

namespace av {

CompositorInstruction::CompositorInstruction(const MediaTimeRange &timeRange, QList<Layer> layers,
                                             QList<Overlay> overlays)
    : m_timeRange(timeRange)
    , m_layers(std::move(layers))
    , m_overlays(std::move(overlays))
{
    m_requiredSourceTrackIDs.reserve(m_layers.size());
    for (const Layer &layer : m_layers)
        m_requiredSourceTrackIDs.append(layer.trackID);
}

} // namespace av
