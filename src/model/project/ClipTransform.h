#pragma once

#include "model/json/JsonCodec.h"

// A clip's framing: scale relative to the source fitted into the canvas, a signed offset of the
// centre as fractions of the canvas (positive y moves down), and the fraction cut from each side.
struct ClipTransform
{
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
    double cropLeft = 0;
    double cropRight = 0;
    double cropTop = 0;
    double cropBottom = 0;

    bool operator==(const ClipTransform &) const = default;

    bool isIdentity() const { return *this == ClipTransform {}; }

    // A picture at the largest scale is at most 8 canvases across, so from 4.5 canvases out none
    // of it shows; the offsets' limit leaves room beyond that and keeps every position the
    // compositor and the views compute from an offset finite.
    static constexpr double maxOffset = 10;
    static constexpr double minScale = 0.05;
    static constexpr double maxScale = 8;
    static constexpr double maxCrop = 0.45;

    // Limits the scale to minScale...maxScale, each crop to 0...maxCrop and each offset to
    // ±maxOffset (ClipFraming.cpp).
    void clamp();
};

template<> struct JsonCodec<ClipTransform>
{
    static JSONValue encode(const ClipTransform &transform);
    static ClipTransform decode(const JSONValue &value);
};
