/*
 * Maps symbol names to icon file names through one fixed table, searched from the top.
 */
#include "SymbolNames.h"

namespace {

// The names do not follow a pattern: "speaker.wave.2.fill" gives "volume.svg" while
// "speaker.wave.1.fill" gives "volume-2.svg". Each symbol therefore needs its own row.
constexpr SymbolName table[] = {
    {"speaker.wave.2.fill", "volume.svg"},
    {"speaker.slash.fill", "volume-off.svg"},
    {"speaker.wave.1.fill", "volume-2.svg"},
    {"xmark.circle.fill", "circle-x.svg"},
    {"film", "movie.svg"},
    {"waveform", "waveform.svg"},
    {"lock.fill", "lock.svg"},
    {"arrow.triangle.2.circlepath", "refresh.svg"},
    {"arrow.left.and.right.square", "arrows-horizontal.svg"},
    {"square.and.arrow.up", "upload.svg"},
    {"crop", "crop.svg"},
    {"waveform.badge.plus", "music-plus.svg"},
    {"rectangle.dashed", "square-dashed.svg"},
};

} // namespace

std::span<const SymbolName> symbolNames()
{
    return table;
}

std::optional<QString> symbolFile(QStringView symbol)
{
    for (const SymbolName &row : table) {
        // The whole name must match, including case; an unknown symbol gives none.
        if (symbol == QLatin1String(row.symbol))
            return QString::fromLatin1(row.file);
    }
    return std::nullopt;
}
