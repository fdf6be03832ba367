#pragma once

#include "model/json/JsonCodec.h"

#include <QSize>
#include <QString>
#include <QStringList>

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

// The canvas a free description asks for ("a story for YouTube"): 4:5 words first, then square
// ones, then landscape ones ("youtube", "16:9", "horizontal", ...), else portrait; found anywhere
// in the words, in any case.
AspectPreset mentionedIn(const QString &text);

// The canvas nearest in shape to a picture of width × height; portrait for sizes that are not
// positive.
AspectPreset closest(double width, double height);

// "9:16", "16:9", "1:1" or "4:5".
QString ratioLabel(AspectPreset aspect);
// The four labels in the order of the presets, and the same as words: "9:16, 16:9, 1:1 or 4:5".
QStringList ratioLabels();
QString ratioChoices();

// Width over height: 0.5625, 16/9, 1 or 0.8.
double ratio(AspectPreset aspect);

} // namespace Aspect
