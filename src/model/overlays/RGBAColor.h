#pragma once

#include "model/json/JsonCodec.h"

// An sRGB colour with opacity; components are 0 to 1 and not clamped by the value itself.
struct RGBAColor
{
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const RGBAColor &) const = default;
};

size_t qHash(const RGBAColor &color, size_t seed = 0);

template<> struct JsonCodec<RGBAColor>
{
    static JSONValue encode(const RGBAColor &color);
    static RGBAColor decode(const JSONValue &value);
};
