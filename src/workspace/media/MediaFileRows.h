#pragma once

// The open video's media files as the Video sheet lists them: every asset the project knows, used
// or not, sorted by its display name without regard to case (the locale's collation, stable), each
// with where it lives and how many clips play it, and the texts its row and the list's label show.
//
// Invariants: a file is copied in when the project is a workspace project and the file's canonical
// path lies inside the project folder's canonical path followed by "/": a sibling folder whose
// name merely begins the same ("Trip 2" beside "Trip") does not count, a path through a symbolic
// link or "/private" does. The project folder is resolved once per list, not once per row.
//
// Threads: any; resolving canonical paths touches the file system.

#include "model/json/IDKey.h"
#include "model/project/MediaAsset.h"
#include "model/project/Project.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

struct MediaFileRow
{
    MediaAsset asset;
    bool copiedIn = false;
    int uses = 0;
};

namespace MediaFiles {

// The project's assets in list order; `projectFolder` is that of a workspace project, else none.
QList<MediaFileRow> rows(const Project &project, const std::optional<QUrl> &projectFolder);
// The same with the uses of each asset already counted (AssetUses).
QList<MediaFileRow> rows(const Project &project, const std::optional<QUrl> &projectFolder,
                         const IDHash<int> &counts);
// How many of the rows are copied into the video.
int copiedCount(const QList<MediaFileRow> &rows);
// "1 file, 0 copied into the video", "5 files, 2 copied into the video".
QString summary(const QList<MediaFileRow> &rows);
// "Copied into this video", or the folder holding the file with the home folder as "~".
QString placeText(const MediaFileRow &row);
// "0:07 · 2 uses": the length cut to whole seconds (0:00 when negative or not a number), then the
// clips that play the file.
QString factsText(const MediaFileRow &row);
// The file's name on disk: the last component of its location.
QString nameOnDisk(const MediaAsset &asset);
// "film", "photo" or "waveform".
QString kindSymbol(MediaKind kind);

} // namespace MediaFiles
