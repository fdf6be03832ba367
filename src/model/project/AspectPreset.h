#pragma once

#include "model/json/JsonCodec.h"

#include <QSize>
#include <QString>

#include <optional>

// The four canvases: 9:16, 16:9, 1:1 and 4:5.
enum class AspectPreset { portrait, landscape, square, fourFive };

template<> struct EnumNames<AspectPreset>
{
    static constexpr std::array<std::pair<AspectPreset, std::string_view>, 4> entries {{
        {AspectPreset::portrait, "portrait"},
        {AspectPreset::landscape, "landscape"},
        {AspectPreset::square, "square"},
        {AspectPreset::fourFive, "fourFive"},
    }};
};

namespace Aspect {

// A ratio word typed by a user or a tool ("9:16", "Reel", "youtube", "4x5"), trimmed and
// compared without regard to case.
std::optional<AspectPreset> named(const QString &word);

// The canvas nearest in shape to a picture of width × height; portrait for sizes that are not
// positive.
AspectPreset closest(double width, double height);

// "9:16", "16:9", "1:1" or "4:5".
QString ratioLabel(AspectPreset aspect);

// Width over height: 0.5625, 16/9, 1 or 0.8.
double ratio(AspectPreset aspect);

} // namespace Aspect
