#include "SymbolNames.h"

namespace {

constexpr SymbolName table[] = {
    {"speaker.wave.2.fill", "volume.svg"},
    {"speaker.slash.fill", "volume-off.svg"},
    {"film", "movie.svg"},
    {"folder", "folder.svg"},
    {"questionmark.folder", "folder-question.svg"},
    {"xmark.circle.fill", "circle-x.svg"},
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
