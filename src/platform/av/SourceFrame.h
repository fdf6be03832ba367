#pragma once

#include "DynamicRange.h"

#include <QImage>

namespace av {

// A decoded source picture ready for composition: in the stored orientation and size, in the
// working format of the output range it was converted for (see ColorMapping.h), opaque.
struct SourceFrame
{
    QImage image;
    // The frame's presentation time in its source.
    MediaTime time;
    // The transfer of the source's signal, before any mapping into the output range.
    ColorTransfer transfer = ColorTransfer::unspecified;
};

} // namespace av
