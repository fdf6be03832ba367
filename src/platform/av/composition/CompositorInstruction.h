#pragma once

#include "platform/av/composition/BitmapPlacement.h"
#include "platform/av/time/MediaTimeRange.h"

#include <QList>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <optional>

namespace av {

// What the frame compositor draws during one stretch of composition time: the layers from the top
// (first) to the bottom (last), drawn from last to first, then the overlays in list order.
class CompositorInstruction
{
public:
    struct Layer
    {
        // The composition video track whose source frame this layer draws.
        int32_t trackID = 0;
        // From the source frame's stored pixels to canvas pixels, both with the origin top-left
        // and y downwards: orientation, fit, the clip's scale and offsets.
        QTransform transform;
        // The part of the source frame to keep, in its stored pixels; none keeps the whole frame.
        std::optional<QRectF> cropRect;
        // 0...1; below 0 draws nothing, 1 and above draws the layer unchanged.
        float opacity = 1;

        bool operator==(const Layer &) const = default;
    };

    // A bitmap shown while start - 0.0005 <= t < end - 0.0005 (seconds of composition time).
    struct Overlay
    {
        double start = 0;
        double end = 0;
        BitmapPlacement placement;
    };

    CompositorInstruction(const MediaTimeRange &timeRange, QList<Layer> layers, QList<Overlay> overlays);

    const MediaTimeRange &timeRange() const { return m_timeRange; }
    const QList<Layer> &layers() const { return m_layers; }
    const QList<Overlay> &overlays() const { return m_overlays; }
    // The layers' track ids in layer order: the source frames a render of this stretch needs.
    const QList<int32_t> &requiredSourceTrackIDs() const { return m_requiredSourceTrackIDs; }

private:
    MediaTimeRange m_timeRange;
    QList<Layer> m_layers;
    QList<Overlay> m_overlays;
    QList<int32_t> m_requiredSourceTrackIDs;
};

} // namespace av
