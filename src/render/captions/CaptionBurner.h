#pragma once

// The burned-in overlays of an export: every text the viewer shows over the picture, as timed
// bitmaps for the frame compositor. Grey name plates where the picture is an empty placeholder
// slot come first, then the caption bars and on-screen texts of the visible tracks from the last
// track to the first, so the first track's texts are drawn on top. Frames are in render pixels,
// origin top-left, rounded half away from zero. Stateless; the bitmaps come from CaptionRenderer's
// cache, so it runs where the caption renderer does (the main thread).

#include "model/project/Project.h"
#include "platform/av/composition/CompositorInstruction.h"

#include <QList>
#include <QSizeF>

struct CaptionBurner
{
    // A stretch of timeline seconds during which an empty slot named `name` is the picture.
    struct Plate
    {
        QString name;
        double start = 0;
        double end = 0;

        bool operator==(const Plate &) const = default;
    };

    // The plates in time order; neighbouring stretches of one name are merged.
    static QList<Plate> placeholderPlates(const Project &project);

    // The overlays in drawing order; none for a render size that is not above 0 on both sides.
    static QList<av::CompositorInstruction::Overlay> overlays(const Project &project,
                                                              const QSizeF &renderSize);
};
