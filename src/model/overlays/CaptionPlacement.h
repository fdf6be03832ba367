#pragma once

#include "model/json/JsonCodec.h"

enum class CaptionPosition { top, center, bottom };

template<> struct EnumNames<CaptionPosition>
{
    static constexpr std::array<std::pair<CaptionPosition, std::string_view>, 3> entries {{
        {CaptionPosition::top, "top"},
        {CaptionPosition::center, "center"},
        {CaptionPosition::bottom, "bottom"},
    }};
};

// Where a subtitles track's bars sit. `top` is a fixed 0.15 of the height from the top and `center`
// the middle; only `bottom` uses verticalOffset: the bar's lower edge sits that fraction of the
// canvas height above the bottom edge.
struct CaptionPlacement
{
    CaptionPosition position = CaptionPosition::bottom;
    double verticalOffset = 0.2;

    bool operator==(const CaptionPlacement &) const = default;
};

template<> struct JsonCodec<CaptionPlacement>
{
    static JSONValue encode(const CaptionPlacement &placement);
    static CaptionPlacement decode(const JSONValue &value);
};
