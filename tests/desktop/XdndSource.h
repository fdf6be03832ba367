#pragma once

// Files dropped on another client's window as a file manager drops them: the XDND protocol
// (version 5) spoken from a window of an X connection of its own, offering the files as
// text/uri-list. The target must be a top-level window that declares XdndAware.
//
// The exchange: enter with the one type, one position, and a drop only once the target's status
// accepted it; the target then asks for the data through the XdndSelection, which this answers,
// and says it finished. Every wait is bounded by the deadline.

#include <QList>
#include <QPoint>
#include <QUrl>

namespace desktop {

struct DropOutcome
{
    // The target's status accepted the files at the point.
    bool accepted = false;
    // The target said the drop finished and that it took it.
    bool finished = false;
};

// Drops `files` at `point` (screen coordinates) on the window with id `target`.
DropOutcome dropFiles(const QList<QUrl> &files, quint32 target, QPoint point, int timeoutMs = 20000);

} // namespace desktop
