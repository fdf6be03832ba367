#include "model/project/ClipTransform.h"

#include <initializer_list>

namespace {

// Values at or below the bottom become the bottom, values above the top become the top.
void limit(double &value, double bottom, double top)
{
    if (value <= bottom)
        value = bottom;
    else if (value > top)
        value = top;
}

} // namespace

void ClipTransform::clamp()
{
    limit(scale, minScale, maxScale);
    for (double *crop : {&cropLeft, &cropRight, &cropTop, &cropBottom})
        limit(*crop, 0, maxCrop);
    for (double *offset : {&offsetX, &offsetY})
        limit(*offset, -maxOffset, maxOffset);
}
