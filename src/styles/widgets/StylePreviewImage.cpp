#include "StylePreviewImage.h"

namespace StylePreviewImage {

std::optional<QImage> image(const CaptionStyle &, const QString &, double, double)
{
    return std::nullopt;
}

} // namespace StylePreviewImage
