#pragma once

// The four surfaces a vertical reel is published on, in the order every menu lists them and every
// canvas draws them: the short-video player's interface (a safe zone inside covered bands) and the
// centre crops of the home feed (4:5), the profile grid (3:4) and square previews (1:1). Each
// surface's words, guide colour (a role of the UI kit) and crop are fixed here and nowhere else.

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

enum class ReelSurface { reelsUI, feed, grid, square };

// The surfaces switched on, always held in the order of ReelSurfaces::all, so equal sets compare
// equal.
struct GuideOptions
{
    QList<ReelSurface> enabled;

    bool contains(ReelSurface surface) const { return enabled.contains(surface); }
    bool operator==(const GuideOptions &) const = default;
};

namespace ReelSurfaces {

inline constexpr std::array<ReelSurface, 4> all {ReelSurface::reelsUI, ReelSurface::feed, ReelSurface::grid,
                                                 ReelSurface::square};

// "reelsUI", "feed", "grid", "square"; and back, none for any other text.
QString rawValue(ReelSurface surface);
std::optional<ReelSurface> fromRawValue(const QString &raw);
// The menu's two texts: "Home feed", "4:5 centre crop".
QString menuTitle(ReelSurface surface);
QString menuSubtitle(ReelSurface surface);
// The label drawn on the picture: "4:5 Feed".
QString pictureLabel(ReelSurface surface);
QColor color(ReelSurface surface);
// Width over height of the surface's centre crop; none for the interface zone.
std::optional<double> cropRatio(ReelSurface surface);

} // namespace ReelSurfaces
