#pragma once

// Moving pictures between dynamic ranges. Frames are composed in the output's own signal: 8-bit
// BT.709 for SDR, 16-bit BT.2020 HLG or PQ for HDR. A source of another range is mapped once, when
// it is decoded: its signal is turned into light relative to SDR reference white (203 cd/m², which
// HLG puts at 75 % signal), its primaries converted, and the light encoded for the output. HDR light
// in SDR output is tone-mapped to a headroom of 1 (a soft shoulder above 0.8 that approaches SDR
// white); the HLG system gamma of 1.2 is applied per channel, exact for greys.
//
// The mappings are tables made once per pair of ranges; they are immutable and shared by all
// threads.

#include "platform/av/pictures/DynamicRange.h"

#include <QImage>

#include <array>
#include <vector>

namespace av {

class ColorMapping
{
public:
    // The mapping from frames of `source` transfer into `target` output; built on first use.
    static const ColorMapping &between(ColorTransfer source, DynamicRange target);
    // Whether frames of `source` transfer need mapping at all for `target`.
    static bool needed(ColorTransfer source, DynamicRange target);

    // Maps an opaque RGBA64 picture (the source's signal) into `out`, which has the same size and
    // the target's working format (ARGB32_Premultiplied for SDR, RGBA64_Premultiplied for HDR).
    void apply(const QImage &source, QImage &out) const;

    // Light relative to SDR white of one signal value (0...1) of `transfer`, and back.
    static double toLight(ColorTransfer transfer, double signal);
    static double fromLight(DynamicRange range, double light);

private:
    ColorMapping(ColorTransfer source, DynamicRange target);
    float encode(float light) const;

    DynamicRange m_target;
    std::vector<float> m_decode; // 16-bit signal -> relative light
    std::array<float, 9> m_matrix {}; // source primaries -> output primaries
    std::vector<uint16_t> m_encode; // sqrt(light / m_maxLight), sampled -> output signal
    float m_maxLight = 1;
};

// An sRGB overlay bitmap (8-bit premultiplied) in an HDR output's working format, its light
// multiplied by `gain` first.
QImage overlayForRange(const QImage &bitmap, DynamicRange range, double gain);

// The working QImage format of composition in `range`.
QImage::Format workingFormat(DynamicRange range);

} // namespace av
