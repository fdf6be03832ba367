#pragma once

#include "model/ChunkedList.h"
#include "platform/av/composition/CompositorInstruction.h"
#include "platform/av/media/Asset.h"

#include <QList>
#include <QSizeF>

namespace av {

enum class ColorPrimaries { bt709, bt2020 };
enum class YCbCrMatrix { bt709, bt2020 };

// The colour a video composition's frames are tagged with; the compositor picks its output range
// (SDR, HLG or PQ) from the transfer.
struct VideoColor
{
    ColorPrimaries primaries = ColorPrimaries::bt709;
    ColorTransfer transfer = ColorTransfer::bt709;
    YCbCrMatrix matrix = YCbCrMatrix::bt709;

    static constexpr VideoColor sdr() { return {}; }
    static constexpr VideoColor hlg()
    {
        return {ColorPrimaries::bt2020, ColorTransfer::hlg, YCbCrMatrix::bt2020};
    }
    bool operator==(const VideoColor &) const = default;
};

// How a composition's video tracks become frames: every frame is `renderSize` pixels, one every
// `frameDuration`, drawn by the frame compositor from the instruction whose time range holds it.
// Instructions follow one another in time order; they are held in shared chunks, so that the
// player's copy and the next edit's share all but the few an edit changes.
using CompositorInstructions = ChunkedList<CompositorInstruction>;

struct VideoComposition
{
    QSizeF renderSize;
    MediaTime frameDuration {1, 30};
    VideoColor color;
    CompositorInstructions instructions;
};

} // namespace av
