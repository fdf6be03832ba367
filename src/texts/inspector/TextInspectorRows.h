#pragma once

// What the text inspector shows, as plain values: the text it edits when the project no longer
// holds the clip, whether the text sits at the centre, and the lock banner's words.

#include "model/overlays/TextOverlay.h"
#include "model/project/Clip.h"
#include "model/project/Project.h"

#include <QString>

// The live clip's text; else the text of the clip handed in; else empty words in the first text
// preset's look at the centre.
TextOverlay inspectedOverlay(const Project &project, const Clip &handedIn);
// Within half a thousandth of the centre on both axes.
bool isCentred(const TextOverlay &overlay);
QString textLockBanner(const QString &trackName);
