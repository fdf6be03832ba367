#pragma once

// A text under the editor's playhead, as the viewer's text overlay shows it: the user may select a
// text of a locked track but not move or resize it.

#include "model/overlays/TextOverlay.h"

#include <QUuid>

struct CurrentText
{
    QUuid clipID;
    QUuid trackID;
    TextOverlay overlay;
    bool locked = false;

    bool operator==(const CurrentText &) const = default;
};
