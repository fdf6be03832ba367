#pragma once

// The export sheet's resolutions, smallest first, and the export size of each on every canvas:
// the resolution fixes the canvas's shorter side (1080, 1440 or 2160), the canvas's ratio the other,
// both sides even.

#include "model/project/AspectPreset.h"

#include <QSizeF>
#include <QString>

#include <optional>

enum class ExportResolution { hd, qhd, uhd };

namespace Resolution {

// "hd", "qhd", "uhd"; and back, none for any other text.
QString rawValue(ExportResolution resolution);
std::optional<ExportResolution> fromRawValue(const QString &raw);
// "HD", "2K", "4K".
QString label(ExportResolution resolution);
// The render size on `aspect`, e.g. hd on 9:16 gives 1080 x 1920.
QSizeF renderSize(ExportResolution resolution, AspectPreset aspect);
// The render size as text: "1080 × 1920".
QString detail(ExportResolution resolution, AspectPreset aspect);

} // namespace Resolution
