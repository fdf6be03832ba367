#include "ReelSurface.h"

namespace {

struct Row
{
    const char *raw;
    const char *title;
    const char *subtitle;
    const char *label;
    QColor color;
    std::optional<double> crop;
};

const Row &row(ReelSurface surface)
{
    static const std::array<Row, 4> rows {{
        {"reelsUI", "Reels & Stories UI",
         "Meta safe zone · top 14%, bottom 35%, sides 6% (Instagram + Facebook)", "Reels / Stories safe zone",
         QColor::fromRgbF(1.0f, 0.42f, 0.42f), std::nullopt},
        {"feed", "Home feed", "4:5 centre crop", "4:5 Feed", QColor::fromRgbF(1.0f, 0.8f, 0.2f), 4.0 / 5.0},
        {"grid", "Profile grid & Explore", "3:4 centre crop", "3:4 Grid · Explore",
         QColor::fromRgbF(0.4f, 0.85f, 1.0f), 3.0 / 4.0},
        {"square", "Square previews", "1:1 centre crop (legacy grid, DMs, embeds)", "1:1 Square",
         QColor::fromRgbF(0.85f, 0.6f, 1.0f), 1.0},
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
    return QString::fromUtf8(row(surface).subtitle);
}

QString pictureLabel(ReelSurface surface)
{
    return QString::fromUtf8(row(surface).label);
}

QColor color(ReelSurface surface)
{
    return row(surface).color;
}

std::optional<double> cropRatio(ReelSurface surface)
{
    return row(surface).crop;
}

} // namespace ReelSurfaces
