/*
 * Turns an export resolution and a canvas ratio into a size in pixels, and each resolution into
 * its stored and shown text.
 */
#include "render/export/ExportResolution.h"

#include <algorithm>
#include <cmath>

namespace Resolution {

namespace {

double shorterSide(ExportResolution resolution)
{
    switch (resolution) {
    case ExportResolution::hd:
        return 1080;
    case ExportResolution::qhd:
        return 1440;
    case ExportResolution::uhd:
        return 2160;
    }
    return 1080;
}

// Rounds to the nearest even number, halves upwards for sizes: 1215 becomes 607.5, then 608, then
// 1216.
double even(double value)
{
    return 2 * std::round(value / 2);
}

} // namespace

QString rawValue(ExportResolution resolution)
{
    switch (resolution) {
    case ExportResolution::hd:
        return QStringLiteral("hd");
    case ExportResolution::qhd:
        return QStringLiteral("qhd");
    case ExportResolution::uhd:
        return QStringLiteral("uhd");
    }
    return {};
}

// Searches by way of `rawValue`, so both directions share one spelling; a new resolution must be
// added to this list to be read back.
std::optional<ExportResolution> fromRawValue(const QString &raw)
{
    for (ExportResolution resolution : {ExportResolution::hd, ExportResolution::qhd, ExportResolution::uhd})
        if (rawValue(resolution) == raw)
            return resolution;
    return std::nullopt;
}

QString label(ExportResolution resolution)
{
    switch (resolution) {
    case ExportResolution::hd:
        return QStringLiteral("HD");
    case ExportResolution::qhd:
        return QStringLiteral("2K");
    case ExportResolution::uhd:
        return QStringLiteral("4K");
    }
    return {};
}

QSizeF renderSize(ExportResolution resolution, AspectPreset aspect)
{
    const double side = shorterSide(resolution);
    const double r = Aspect::ratio(aspect);
    // On a tall canvas the width is the shorter side: for hd at 9:16, 1080 / 0.5625 gives a height
    // of 1920, and 0.5625 * 1920 a width of 1080.
    if (r < 1) {
        const double height = side / r;
        return QSizeF(even(r * height), even(height));
    }
    // Here `r` is at least 1, so the smaller value is `1 / r`; a square canvas gets `side` both
    // ways.
    const double longSide = side / std::min(r, 1 / r);
    return QSizeF(even(longSide), even(longSide / r));
}

QString detail(ExportResolution resolution, AspectPreset aspect)
{
    const QSizeF size = renderSize(resolution, aspect);
    return QStringLiteral("%1 \u00d7 %2").arg(qRound64(size.width())).arg(qRound64(size.height()));
}

} // namespace Resolution
