/*
 * Looks up a surface's fixed words, colour and crop in one static table. row() picks the row by
 * the enum's value and the public functions return one column of it; fromRawValue goes the other
 * way by comparing the raw column.
 */
#include "ReelSurface.h"

#include "kit/Palette.h"

namespace {

struct Row
{
    const char *raw;
    const char *title;
    const char *subtitle;
    const char *label;
    kit::Colour color;
    std::optional<double> crop;
};

const Row &row(ReelSurface surface)
{
    // The rows stand in the enum's order because its value is the index: feed is 1 and takes the
    // second row. A surface added or moved in the enum needs the same change here.
    static const std::array<Row, 4> rows {{
        {"reelsUI", "Reels & Stories UI",
         "Meta safe zone · top 14%, bottom 35%, sides 6% (Instagram + Facebook)", "Reels / Stories safe zone",
         kit::Colour::reelsGuide, std::nullopt},
        {"feed", "Home feed", "4:5 centre crop", "4:5 Feed", kit::Colour::feedGuide, 4.0 / 5.0},
        {"grid", "Profile grid & Explore", "3:4 centre crop", "3:4 Grid · Explore", kit::Colour::gridGuide,
         3.0 / 4.0},
        {"square", "Square previews", "1:1 centre crop (legacy grid, DMs, embeds)", "1:1 Square",
         kit::Colour::squareGuide, 1.0},
    }};
    return rows[static_cast<size_t>(surface)];
}

} // namespace

namespace ReelSurfaces {

QString rawValue(ReelSurface surface)
{
    return QString::fromLatin1(row(surface).raw);
}

std::optional<ReelSurface> fromRawValue(const QString &raw)
{
    for (ReelSurface surface : all) {
        if (raw == QLatin1String(row(surface).raw))
            return surface;
    }
    return std::nullopt;
}

QString menuTitle(ReelSurface surface)
{
    return QString::fromUtf8(row(surface).title);
}

QString menuSubtitle(ReelSurface surface)
{
    // The middle dot takes two bytes in UTF-8, which a Latin-1 decoding would show as two
    // characters.
    return QString::fromUtf8(row(surface).subtitle);
}

QString pictureLabel(ReelSurface surface)
{
    return QString::fromUtf8(row(surface).label);
}

QColor color(ReelSurface surface)
{
    return kit::colour(row(surface).color);
}

std::optional<double> cropRatio(ReelSurface surface)
{
    return row(surface).crop;
}

} // namespace ReelSurfaces
