#pragma once

// The burned-in overlays of an export: placeholder name plates, caption bars and on-screen texts
// as timed bitmaps in render pixels, in drawing order. Until the caption renderer lands, a project
// burns in nothing.

#include "model/Project.h"
#include "platform/av/CompositorInstruction.h"

#include <QList>
#include <QSizeF>

struct CaptionBurner
{
    static QList<av::CompositorInstruction::Overlay> overlays(const Project &project, const QSizeF &renderSize);
};
