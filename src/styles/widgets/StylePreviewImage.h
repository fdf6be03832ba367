#pragma once

// The rendered sample of a style, for menu rows and thumbnails. Main thread.

#include "model/CaptionStyle.h"

#include <QImage>
#include <QString>

#include <optional>

namespace StylePreviewImage {
// Empty when the sample renders to nothing. Cached by the whole style value, sample, height, width.
std::optional<QImage> image(const CaptionStyle &style, const QString &sample, double height, double maxWidth);
}
