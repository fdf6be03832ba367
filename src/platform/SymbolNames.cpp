#include "SymbolNames.h"

namespace {

constexpr SymbolName table[] = {
    {"speaker.wave.2.fill", "volume.svg"},
    {"speaker.slash.fill", "volume-off.svg"},
    {"xmark", "x.svg"},
    {"film", "movie.svg"},
    {"rectangle.dashed", "square-dashed.svg"},
    {"rectangle.dashed.badge.record", "square-dot.svg"},
};

} // namespace

std::span<const SymbolName> symbolNames()
{
    return table;
}

std::optional<QString> symbolFile(QStringView symbol)
{
    for (const SymbolName &row : table) {
        if (symbol == QLatin1String(row.symbol))
            return QString::fromLatin1(row.file);
    }
    return std::nullopt;
}
