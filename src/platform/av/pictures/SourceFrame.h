#pragma once

#include "platform/av/pictures/DynamicRange.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

namespace av {

// A decoded source picture ready for composition: in the stored orientation, in the working format
// of the output range it was converted for (see ColorMapping.h), opaque. Its image is the stored
// size, or smaller when the consumer asked for it reduced.
struct SourceFrame
{
    QImage image;
    // The frame's presentation time in its source.
    MediaTime time;
    // The transfer of the source's signal, before any mapping into the output range.
    ColorTransfer transfer = ColorTransfer::unspecified;
    // The picture's size as decoded; empty when the image has that size.
    QSize storedSize;

    QSize stored() const { return storedSize.isEmpty() ? image.size() : storedSize; }
};

// The size a consumer wants a source picture of `stored` size at: at most that size on each side.
// An empty function, or one giving `stored` back, keeps the picture as decoded.
using PictureSizeFor = std::function<QSize(QSize stored)>;
// Where a consumer wants a source picture of `stored` size on its canvas, or nothing.
using PicturePlaceFor = std::function<std::optional<QRect>(QSize stored)>;

} // namespace av
