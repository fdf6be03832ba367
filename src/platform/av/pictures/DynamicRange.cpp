/*
 * Reduces a colour transfer to the range that ColorMapping::needed compares, so SDR transfers
 * become indistinguishable.
 */
#include "platform/av/pictures/DynamicRange.h"

namespace av {

DynamicRange dynamicRangeOf(ColorTransfer transfer)
{
    switch (transfer) {
    case ColorTransfer::hlg:
        return DynamicRange::hlg;
    case ColorTransfer::pq:
        return DynamicRange::pq;
    default:
        return DynamicRange::sdr;
    }
}

} // namespace av
