#pragma once

#include "JsonCodec.h"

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

    // Limits the scale to 0.05...8 and each crop to 0...0.45; offsets are free (ClipFraming.cpp).
    void clamp();
};

template<> struct JsonCodec<ClipTransform>
{
    static JSONValue encode(const ClipTransform &transform);
    static ClipTransform decode(const JSONValue &value);
};
