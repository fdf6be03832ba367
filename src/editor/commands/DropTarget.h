#pragma once

// Where imported files go: the timeline hands one with the files dropped on it, and the editor's
// panels and launch switches build their own. The timeline view names it TimelineView::DropTarget;
// it lives with the editor's import, the lowest layer that reads it, so headless code can build it.

#include "model/project/Track.h"

#include <QUuid>

#include <optional>

struct DropTarget
{
    // The track to place on; none asks for a track made by the import.
    std::optional<QUuid> trackID;
    // The kind of files the target is for (video or audio).
    TrackKind kind = TrackKind::video;
    // Seconds, never below 0: where the first file of `kind` goes.
    double time = 0;
    // The clip or placeholder the first matching file should fill.
    std::optional<QUuid> replacing;
    // The user chose the file for that very clip, so the replacement needs no confirmation.
    bool confirmed = false;

    bool operator==(const DropTarget &) const = default;
};
