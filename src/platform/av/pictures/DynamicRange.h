#pragma once

#include "platform/av/media/Asset.h"

namespace av {

// The dynamic range of composed frames: SDR is 8-bit BT.709, HLG and PQ are 10-bit BT.2020.
enum class DynamicRange { sdr, hlg, pq };

// The range a composition's colour transfer asks for: HLG and PQ for theirs, SDR for any other.
DynamicRange dynamicRangeOf(ColorTransfer transfer);

} // namespace av
